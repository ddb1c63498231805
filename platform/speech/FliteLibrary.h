#pragma once
// flite's functions, looked up in its libraries the first time a flite voice is needed.
// Linked in, its five voices (megabytes of tables with tens of thousands of relocations)
// cost every process that loads the speech layer some 15 ms and hundreds of page faults
// at start, whether it speaks with flite or not.

extern "C" {
#include <flite/flite.h>
}

#include <csetjmp>

namespace nv::speech {

struct FliteLibrary {
    decltype(&flite_init) init;
    decltype(&flite_synth_text) synthText;
    decltype(&utt_wave) wave;
    decltype(&delete_utterance) deleteUtterance;
    decltype(&utt_relation) relation;
    decltype(&relation_head) relationHead;
    decltype(&item_next) itemNext;
    decltype(&path_to_item) pathToItem;
    decltype(&item_feat_string) itemString;
    decltype(&item_feat_float) itemFloat;
    decltype(&get_param_int) paramInt;
    decltype(&get_param_float) paramFloat;
    decltype(&feat_set_float) setFloat;
    decltype(&feat_remove) remove;
    std::jmp_buf** errjmp; // flite's cst_errjmp

    using RegisterVoice = cst_voice* (*)(const char* voxdir);
    // The register function of the voice "kal", "slt", ... in its own library; nullptr
    // when that library cannot be loaded.
    static RegisterVoice voice(const char* name);

    // nullptr when flite's library cannot be loaded (a warning says why). Loaded once.
    static const FliteLibrary* get();
};

} // namespace nv::speech
