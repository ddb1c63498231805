/*
 * Opens flite and its voice libraries with dlopen when first needed and resolves each function by
 * name with dlsym, warning with dlerror's reason on any failure. get() fills one static table once
 * and gives nullptr unless every symbol was found. voice() finds one voice's register function in
 * that voice's own library.
 */
#include "speech/FliteLibrary.h"

#include "diagnostics/Log.h"

#include <dlfcn.h>

#include <QByteArray>

namespace nv::speech {

namespace {

// dlerror reports and clears the last dlopen or dlsym failure; when none is recorded, the warning
// says "not found".
void tell(const char* what) {
    const char* why = dlerror();
    qCWarning(diagnostics::speech, "flite: cannot load %s: %s", what, why ? why : "not found");
}

// Loaded for good: the voices and their tables live as long as the process.
void* open(const QByteArray& file) {
    // RTLD_NOW binds every symbol at load time, so an unusable library fails here rather than at a
    // later call.
    void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        tell(file.constData());
    return handle;
}

template <typename F> bool find(void* handle, const char* name, F* into) {
    *into = reinterpret_cast<F>(dlsym(handle, name));
    if (!*into)
        tell(name);
    return *into != nullptr;
}

} // namespace

FliteLibrary::RegisterVoice FliteLibrary::voice(const char* name) {
    void* handle = open("libflite_cmu_us_" + QByteArray(name) + ".so.1");
    RegisterVoice reg = nullptr;
    // For "kal" this opens libflite_cmu_us_kal.so.1 and looks up register_cmu_us_kal.
    if (!handle || !find(handle, ("register_cmu_us_" + QByteArray(name)).constData(), &reg))
        return nullptr;
    return reg;
}

const FliteLibrary* FliteLibrary::get() {
    // This is set up once, even across threads; a failed load is kept as nullptr and never
    // retried.
    static const FliteLibrary* const library = []() -> const FliteLibrary* {
        void* handle = open("libflite.so.1");
        if (!handle)
            return nullptr;
        static FliteLibrary f;
        const bool all =
            find(handle, "flite_init", &f.init) && find(handle, "flite_synth_text", &f.synthText) &&
            find(handle, "utt_wave", &f.wave) &&
            find(handle, "delete_utterance", &f.deleteUtterance) &&
            find(handle, "utt_relation", &f.relation) &&
            find(handle, "relation_head", &f.relationHead) &&
            find(handle, "item_next", &f.itemNext) && find(handle, "path_to_item", &f.pathToItem) &&
            find(handle, "item_feat_string", &f.itemString) &&
            find(handle, "item_feat_float", &f.itemFloat) &&
            find(handle, "get_param_int", &f.paramInt) &&
            find(handle, "get_param_float", &f.paramFloat) &&
            find(handle, "feat_set_float", &f.setFloat) && find(handle, "feat_remove", &f.remove) &&
            find(handle, "cst_errjmp", &f.errjmp);
        // The && chain stops at the first missing symbol, and a partly filled table is never
        // returned.
        return all ? &f : nullptr;
    }();
    return library;
}

} // namespace nv::speech
