/*
 * Checks the object's binary layout and its life in the library. It covers C++ members sitting at
 * the table offsets C callers use, and QueryInterface answering with a single pointer. It checks
 * that objects and server locks keep the library from unloading, and that an object's creation
 * holds the library mutex. It also checks that registration writes and removes its keys, and that
 * wrapper strings stay with one object.
 */
#include "ObjectTestSupport.h"
#include <narravox/version.h>

#include "object/ServerRegistration.h"
#include "shell/NamedMutex.h"

#include <cstring>

namespace nv::test {
namespace {

// The table position a C++ member pointer stands for (Itanium ABI: 1 + byte offset).
template <typename M> std::size_t tableOffset(M member) {
    // Only the first word of the member pointer is used. For example, slot 7 with 8-byte pointers
    // reads as 57 and gives the byte offset 56.
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjust;
    } raw;
    // Breaks the build if member pointers do not have this two-word size.
    static_assert(sizeof member == sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    return raw.pointer - 1;
}

// Each slot in the shared list must match its C++ member. Invoke sits at index 6, after the three
// IUnknown slots and the three IDispatch slots before it.
TEST(InterfaceLayout, CppMembersSitInTheSlotsCCallersIndex) {
#define NV_CHECK_SLOT(slot, name, params)                                                          \
    EXPECT_EQ(tableOffset(&_Narravox::name), NARRAVOX_VTABLE_INDEX(slot) * sizeof(void*)) << #name;
    NARRAVOX_SLOTS(NV_CHECK_SLOT, _Narravox)
#undef NV_CHECK_SLOT
    EXPECT_EQ(tableOffset(&IDispatch::Invoke), 6 * sizeof(void*));
}

using ObjectIdentity = ObjectTest;

TEST_F(ObjectIdentity, AnswersItsThreeInterfacesWithOnePointer) {
    auto object = create();
    ASSERT_TRUE(object);
    // All three ids return the very same pointer, and each success added a reference, which is
    // released at once.
    for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID__Narravox}) {
        void* other = nullptr;
        ASSERT_EQ(object->QueryInterface(*iid, &other), S_OK);
        EXPECT_EQ(other, object.get());
        static_cast<IUnknown*>(other)->Release();
    }
    // Preset to non-null so the test sees that a failed query clears the out pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // The only remaining reference is the one create returned, so AddRef gives 2 and Release gives
    // 1.
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
}

// DllCanUnloadNow reports S_FALSE while an object lives, and also while a LockServer(TRUE) is
// still unmatched, even after the factory is released.
TEST_F(ObjectIdentity, KeepsTheLibraryInUseWhileObjectsLive) {
    auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(library_, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    auto object = create();
    EXPECT_EQ(canUnload(), S_FALSE);
    object.reset();
    EXPECT_EQ(canUnload(), S_OK);

    auto getClassObject =
        reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(library_, "DllGetClassObject"));
    nv::com::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_Narravox, IID_IClassFactory, factory.outVoid()), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.reset();
    EXPECT_EQ(canUnload(), S_FALSE) << "a server lock keeps it in use";
    void* none = nullptr;
    ASSERT_EQ(getClassObject(CLSID_Narravox, IID_IClassFactory, factory.outVoid()), S_OK);
    // Passing an outer unknown asks for aggregation, which the factory refuses.
    EXPECT_EQ(factory->CreateInstance(factory.get(), IID_IUnknown, &none), CLASS_E_NOAGGREGATION);
    factory->LockServer(FALSE);
    factory.reset();
    EXPECT_EQ(canUnload(), S_OK);
    // A class id the library does not serve yields no factory.
    EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
}

// The mutex is free before the first object and stays held after that object is released.
TEST_F(ObjectIdentity, CreatingAnObjectHoldsTheLibraryMutex) {
    EXPECT_FALSE(nv::shell::IsNamedMutexHeld("TS_Narravox_Lib"));
    auto object = create();
    object.reset();
    EXPECT_TRUE(nv::shell::IsNamedMutexHeld("TS_Narravox_Lib")) << "held until the process ends";
}

// value reads the default or a named value under HKEY_CURRENT_USER\Software\Classes and gives
// "<absent>" whenever the query does not succeed.
TEST_F(ObjectIdentity, RegistersClassProgIdAndTypeLibrary) {
    auto value = [](const QString& key, const QString& name = {}) {
        using namespace nv::registry;
        HKEY handle = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Classes\\" + key, KEY_READ, &handle);
        QString data;
        std::uint32_t type = 0;
        const LONG rc = RegQueryValueEx(handle, name, &type, &data);
        RegCloseKey(handle);
        return rc == ERROR_SUCCESS ? data : QString("<absent>");
    };
    const QString clsid = "CLSID\\{C23B73B9-7A22-4BF3-B004-D9C16070AC21}";
    EXPECT_EQ(value(clsid + "\\InprocServer32"), QString(NARRAVOX_LIBRARY));
    EXPECT_EQ(value(clsid + "\\InprocServer32", "ThreadingModel"), QString("Apartment"));
    EXPECT_EQ(value(clsid + "\\ProgID"), QString("NarravoxLib.Narravox"));
    EXPECT_EQ(value("NarravoxLib.Narravox\\CLSID"),
              QString("{C23B73B9-7A22-4BF3-B004-D9C16070AC21}"));
    EXPECT_EQ(value("TypeLib\\{55C92F4E-C255-402E-9DC7-C2423884199B}\\38.0"),
              QString("Narravox " NARRAVOX_VERSION_TEXT " - Object Library"));

    CLSID byProgId{};
    ASSERT_EQ(CLSIDFromProgID(u"NarravoxLib.Narravox", &byProgId), S_OK);
    EXPECT_TRUE(IsEqualCLSID(byProgId, CLSID_Narravox));

    // After unregistering, the class keys are gone and CoCreateInstance no longer finds the class.
    auto unregisterServer = reinterpret_cast<HRESULT (*)()>(dlsym(library_, "DllUnregisterServer"));
    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(value(clsid + "\\InprocServer32"), QString("<absent>"));
    EXPECT_EQ(value("NarravoxLib.Narravox"), QString("<absent>"));
    void* object = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(unregisterServer(), S_OK) << "unregistering twice is no error";
}

// Two objects keep separate wrapper names: the second reads empty after the first is set, and
// stored returns null for WrapperName.
TEST_F(ObjectIdentity, WrapperStringsBelongToOneObjectAndAreNeverStored) {
    auto first = create();
    auto second = create();
    nv::com::Bstr name(QStringLiteral("Editor"));
    ASSERT_EQ(first->put_WrapperName(name.ref()), S_OK);
    nv::com::Bstr seen;
    ASSERT_EQ(second->get_WrapperName(seen.out()), S_OK);
    EXPECT_EQ(seen.toQString(), QString(""));
    ASSERT_EQ(first->get_WrapperName(seen.out()), S_OK);
    EXPECT_EQ(seen.toQString(), QString("Editor"));
    EXPECT_TRUE(stored("WrapperName").isNull());
}

} // namespace
} // namespace nv::test
