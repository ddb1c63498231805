#ifndef NARRAVOX_COM_H
#define NARRAVOX_COM_H
/* The COM subset Narravox speaks, for C and C++ callers on 64-bit Linux.
 *
 * The binary layout is the one COM uses on LP64 (the same choices Wine makes): LONG is
 * 32 bits (not C long), OLECHAR is UTF-16, BSTR carries a 4-byte byte-length prefix,
 * VARIANT is 24 bytes. Interfaces are plain function tables: C++ sees structs of pure
 * virtual functions without a virtual destructor, C sees the same table through lpVtbl,
 * so `obj->lpVtbl->Release(obj)` in C and `obj->Release()` in C++ call the same slot.
 *
 * The runtime functions below live in libnvcom.so. */

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define NV_EXTERN_C extern "C"
#define NV_REF(type) const type&
#define NV_REFPTR(x) (&(x))
#else
#define NV_EXTERN_C extern
#define NV_REF(type) const type*
#define NV_REFPTR(x) (x)
#endif
#define NV_COM_API NV_EXTERN_C __attribute__((visibility("default")))

/* ---- scalar types ---- */
typedef int32_t HRESULT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint8_t BYTE;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t BOOL;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int32_t SCODE;
typedef int32_t DISPID;
typedef uint32_t LCID;
typedef uint16_t VARTYPE;
typedef double DATE;
typedef int16_t VARIANT_BOOL;
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;
typedef union tagCY {
    struct {
        uint32_t Lo;
        int32_t Hi;
    } s;
    int64_t int64;
} CY;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

/* ---- HRESULT ---- */
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define NV_HR(x) ((HRESULT)(uint32_t)(x))

#define S_OK NV_HR(0)
#define S_FALSE NV_HR(1)
#define NOERROR S_OK
#define E_NOTIMPL NV_HR(0x80004001u)
#define E_NOINTERFACE NV_HR(0x80004002u)
#define E_POINTER NV_HR(0x80004003u)
#define E_ABORT NV_HR(0x80004004u)
#define E_FAIL NV_HR(0x80004005u)
#define E_UNEXPECTED NV_HR(0x8000FFFFu)
#define E_ACCESSDENIED NV_HR(0x80070005u)
#define E_OUTOFMEMORY NV_HR(0x8007000Eu)
#define E_INVALIDARG NV_HR(0x80070057u)
#define CLASS_E_NOAGGREGATION NV_HR(0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE NV_HR(0x80040111u)
/* Connection points: Unadvise of a cookie that is not advised, a sink without the
 * outgoing interface. */
#define CONNECT_E_NOCONNECTION NV_HR(0x80040200u)
#define CONNECT_E_CANNOTCONNECT NV_HR(0x80040202u)
#define REGDB_E_CLASSNOTREG NV_HR(0x80040154u)
#define REGDB_E_WRITEREGDB NV_HR(0x80040151u)
#define SELFREG_E_TYPELIB NV_HR(0x80040200u)
#define SELFREG_E_CLASS NV_HR(0x80040201u)
#define CO_E_CLASSSTRING NV_HR(0x800401F3u)
#define CO_E_DLLNOTFOUND NV_HR(0x800401F8u)
#define CO_E_ERRORINDLL NV_HR(0x800401F9u)
#define RPC_E_WRONG_THREAD NV_HR(0x8001010Eu)
#define DISP_E_UNKNOWNINTERFACE NV_HR(0x80020001u)
#define DISP_E_MEMBERNOTFOUND NV_HR(0x80020003u)
#define DISP_E_PARAMNOTFOUND NV_HR(0x80020004u)
#define DISP_E_TYPEMISMATCH NV_HR(0x80020005u)
#define DISP_E_UNKNOWNNAME NV_HR(0x80020006u)
#define DISP_E_NONAMEDARGS NV_HR(0x80020007u)
#define DISP_E_BADVARTYPE NV_HR(0x80020008u)
#define DISP_E_EXCEPTION NV_HR(0x80020009u)
#define DISP_E_OVERFLOW NV_HR(0x8002000Au)
#define DISP_E_BADINDEX NV_HR(0x8002000Bu)
#define DISP_E_BADPARAMCOUNT NV_HR(0x8002000Eu)
#define DISP_E_PARAMNOTOPTIONAL NV_HR(0x8002000Fu)
/* Run-time errors of the component's members reach callers as 0x800A0000 | number. */
#define NV_VB_ERROR(n) NV_HR(0x800A0000u | (uint32_t)(n))
#define VB_E_OVERFLOW NV_VB_ERROR(6)
#define VB_E_TYPEMISMATCH NV_VB_ERROR(13)

/* ---- GUID ---- */
typedef struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
#define REFGUID NV_REF(GUID)
#define REFIID NV_REF(IID)
#define REFCLSID NV_REF(CLSID)

/* The text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} is 38 characters plus the NUL. */
#define NV_GUID_STRING_CHARS 39

/* Declares a GUID constant in a header; every translation unit gets its own copy. */
#define NV_DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)                            \
    static const GUID name __attribute__((unused)) = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

NV_DEFINE_GUID(GUID_NULL, 0x00000000, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0);
#define IID_NULL GUID_NULL
NV_DEFINE_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
NV_DEFINE_GUID(IID_IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
NV_DEFINE_GUID(IID_IDispatch, 0x00020400, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
NV_DEFINE_GUID(IID_IConnectionPointContainer, 0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA,
               0x00, 0x34, 0x1D, 0x07);
NV_DEFINE_GUID(IID_IConnectionPoint, 0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
               0x1D, 0x07);

static inline int IsEqualGUID(NV_REF(GUID) a, NV_REF(GUID) b) {
    const GUID* x = NV_REFPTR(a);
    const GUID* y = NV_REFPTR(b);
    int i;
    if (x->Data1 != y->Data1 || x->Data2 != y->Data2 || x->Data3 != y->Data3)
        return 0;
    for (i = 0; i < 8; ++i)
        if (x->Data4[i] != y->Data4[i])
            return 0;
    return 1;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)

/* ---- VARIANT ---- */
enum VARENUM {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF
};

#ifdef __cplusplus
struct IUnknown;
struct IDispatch;
#else
typedef struct IUnknown IUnknown;
typedef struct IDispatch IDispatch;
#endif

typedef struct tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;
struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
        void* byref;
        char cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        struct {
            void* pvRecord;
            void* pRecInfo;
        } brecVal;
    };
};

#define V_VT(v) ((v)->vt)
#define V_I2(v) ((v)->iVal)
#define V_I4(v) ((v)->lVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_BSTR(v) ((v)->bstrVal)
#define V_ERROR(v) ((v)->scode)
#define V_BYREF(v) ((v)->byref)

/* VariantChangeType flags. */
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02

/* ---- IDispatch call structures ---- */
#define DISPID_UNKNOWN (-1)
#define DISPID_VALUE 0
#define DISPID_PROPERTYPUT (-3)

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

typedef struct tagDISPPARAMS {
    VARIANTARG* rgvarg; /* arguments in reverse order: the last one first */
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
} DISPPARAMS;

typedef struct tagEXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(struct tagEXCEPINFO*);
    SCODE scode;
} EXCEPINFO;

/* Type information is not offered (GetTypeInfoCount reports 0); the type is opaque. */
#ifdef __cplusplus
struct ITypeInfo;
struct IEnumConnections;
struct IEnumConnectionPoints;
#else
typedef struct ITypeInfo ITypeInfo;
/* Enumerations of connections are not offered (their members answer E_NOTIMPL). */
typedef struct IEnumConnections IEnumConnections;
typedef struct IEnumConnectionPoints IEnumConnectionPoints;
#endif

/* ---- interfaces ---- */
#ifdef __cplusplus

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                  DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                           UINT* puArgErr) = 0;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
};

/* Events: an object that sends them is a container of connection points, one per outgoing
 * interface. Advise hands the point a sink (an IUnknown that answers the outgoing interface
 * or IDispatch) and gives a cookie; Unadvise(cookie) ends the connection. */
struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};

#else /* C: the same tables, spelled out */

#define NV_IUNKNOWN_SLOTS(T)                                                                       \
    HRESULT (*QueryInterface)(T * This, REFIID riid, void** ppvObject);                            \
    ULONG (*AddRef)(T * This);                                                                     \
    ULONG (*Release)(T * This);
#define NV_IDISPATCH_SLOTS(T)                                                                      \
    NV_IUNKNOWN_SLOTS(T)                                                                           \
    HRESULT (*GetTypeInfoCount)(T * This, UINT * pctinfo);                                         \
    HRESULT (*GetTypeInfo)(T * This, UINT iTInfo, LCID lcid, ITypeInfo * *ppTInfo);                \
    HRESULT(*GetIDsOfNames)                                                                        \
    (T * This, REFIID riid, LPOLESTR * rgszNames, UINT cNames, LCID lcid, DISPID * rgDispId);      \
    HRESULT(*Invoke)                                                                               \
    (T * This, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS * pDispParams, \
     VARIANT * pVarResult, EXCEPINFO * pExcepInfo, UINT * puArgErr);

typedef struct IUnknownVtbl {
    NV_IUNKNOWN_SLOTS(IUnknown)
} IUnknownVtbl;
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};

typedef struct IDispatchVtbl {
    NV_IDISPATCH_SLOTS(IDispatch)
} IDispatchVtbl;
struct IDispatch {
    const IDispatchVtbl* lpVtbl;
};

typedef struct IClassFactory IClassFactory;
typedef struct IClassFactoryVtbl {
    NV_IUNKNOWN_SLOTS(IClassFactory)
    HRESULT(*CreateInstance)
    (IClassFactory* This, IUnknown* pUnkOuter, REFIID riid, void** ppvObject);
    HRESULT (*LockServer)(IClassFactory* This, BOOL fLock);
} IClassFactoryVtbl;
struct IClassFactory {
    const IClassFactoryVtbl* lpVtbl;
};

typedef struct IConnectionPointContainer IConnectionPointContainer;
typedef struct IConnectionPoint IConnectionPoint;
typedef struct IConnectionPointVtbl {
    NV_IUNKNOWN_SLOTS(IConnectionPoint)
    HRESULT (*GetConnectionInterface)(IConnectionPoint* This, IID* pIID);
    HRESULT(*GetConnectionPointContainer)
    (IConnectionPoint* This, IConnectionPointContainer** ppCPC);
    HRESULT (*Advise)(IConnectionPoint* This, IUnknown* pUnkSink, DWORD* pdwCookie);
    HRESULT (*Unadvise)(IConnectionPoint* This, DWORD dwCookie);
    HRESULT (*EnumConnections)(IConnectionPoint* This, IEnumConnections** ppEnum);
} IConnectionPointVtbl;
struct IConnectionPoint {
    const IConnectionPointVtbl* lpVtbl;
};
typedef struct IConnectionPointContainerVtbl {
    NV_IUNKNOWN_SLOTS(IConnectionPointContainer)
    HRESULT(*EnumConnectionPoints)
    (IConnectionPointContainer* This, IEnumConnectionPoints** ppEnum);
    HRESULT(*FindConnectionPoint)
    (IConnectionPointContainer* This, REFIID riid, IConnectionPoint** ppCP);
} IConnectionPointContainerVtbl;
struct IConnectionPointContainer {
    const IConnectionPointContainerVtbl* lpVtbl;
};

#endif

/* ---- the runtime (libnvcom.so) ---- */
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL 0x17

/* Strings. SysAllocString(NULL) and SysAllocStringLen(NULL, n) behave as on Windows:
 * NULL, and an n-character string of zeros. A NULL BSTR is the empty string. */
NV_COM_API BSTR SysAllocString(const OLECHAR* psz);
NV_COM_API BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
NV_COM_API BSTR SysAllocStringByteLen(const char* psz, UINT len);
NV_COM_API int SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
NV_COM_API void SysFreeString(BSTR bstr);
NV_COM_API UINT SysStringLen(BSTR bstr);
NV_COM_API UINT SysStringByteLen(BSTR bstr);

/* Variants. */
NV_COM_API void VariantInit(VARIANTARG* pvarg);
NV_COM_API HRESULT VariantClear(VARIANTARG* pvarg);
NV_COM_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
/* Converts between VT_EMPTY, VT_I2, VT_I4, VT_UI1, VT_R4, VT_R8, VT_BOOL and VT_BSTR (also
 * from VT_BYREF sources). Texts convert as the usual text-to-number conversion does:
 * blanks around, a sign, decimal digits with an optional fraction and exponent (rounded
 * half to even), or &H / &O prefixed hexadecimal / octal. DISP_E_TYPEMISMATCH for text
 * that is no number, DISP_E_OVERFLOW when the value does not fit. */
NV_COM_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc,
                                     USHORT wFlags, VARTYPE vt);

/* GUIDs. CLSIDFromString accepts the braced text form (any letter case) or a registered
 * ProgID; anything else gives CO_E_CLASSSTRING. StringFromGUID2 writes the braced upper-case
 * form and returns the characters written including the NUL, or 0 when cchMax is too small. */
NV_COM_API HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
NV_COM_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* pclsid);
NV_COM_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);

/* Objects. The class is found under HKEY_CURRENT_USER\Software\Classes\CLSID\{...}\
 * InprocServer32 (default value: path of the shared library). REGDB_E_CLASSNOTREG for an
 * unknown class, CO_E_DLLNOTFOUND when that file cannot be loaded, CO_E_ERRORINDLL when it
 * exports no DllGetClassObject. */
NV_COM_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext,
                                    REFIID riid, void** ppv);
/* Unloads every library loaded by CoCreateInstance whose DllCanUnloadNow answers S_OK. */
NV_COM_API void CoFreeUnusedLibraries(void);
/* Accepted for source compatibility; there is nothing to set up. */
NV_COM_API HRESULT CoInitialize(void* pvReserved);
NV_COM_API HRESULT CoInitializeEx(void* pvReserved, DWORD dwCoInit);
NV_COM_API void CoUninitialize(void);

/* A sentence for an HRESULT (English, static storage), for messages of tools and tests. */
NV_COM_API const char* NvComErrorText(HRESULT hr);

/* Why the thread's last call into a component failed, in words (which file, why): set by
 * every member of the component, "" after a call that succeeded. The text stays valid until
 * the thread's next call into the component; copy it to keep it. */
NV_COM_API LPCOLESTR NvComLastErrorText(void);
/* For components: records the reason of the call that is ending (null or "" for none). */
NV_COM_API void NvComSetLastErrorText(LPCOLESTR text);

/* Exports a COM server library provides. */
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID rclsid, REFIID riid, void** ppv);
typedef HRESULT (*LPFNCANUNLOADNOW)(void);

/* ---- layout checks ---- */
#ifdef __cplusplus
#define NV_STATIC_ASSERT static_assert
#else
#define NV_STATIC_ASSERT _Static_assert
#endif
NV_STATIC_ASSERT(sizeof(GUID) == 16, "GUID is 16 bytes");
NV_STATIC_ASSERT(sizeof(OLECHAR) == 2, "OLECHAR is UTF-16");
NV_STATIC_ASSERT(sizeof(LONG) == 4, "LONG is 32 bits");
NV_STATIC_ASSERT(sizeof(VARIANT_BOOL) == 2, "VARIANT_BOOL is 16 bits");
NV_STATIC_ASSERT(sizeof(VARIANT) == 24, "VARIANT is 24 bytes");
NV_STATIC_ASSERT(offsetof(VARIANT, lVal) == 8, "VARIANT value at 8");
NV_STATIC_ASSERT(sizeof(DISPPARAMS) == 24, "DISPPARAMS is 24 bytes");
NV_STATIC_ASSERT(offsetof(DISPPARAMS, cArgs) == 16, "DISPPARAMS.cArgs at 16");
NV_STATIC_ASSERT(offsetof(DISPPARAMS, cNamedArgs) == 20, "DISPPARAMS.cNamedArgs at 20");
NV_STATIC_ASSERT(sizeof(EXCEPINFO) == 64, "EXCEPINFO is 64 bytes");
NV_STATIC_ASSERT(offsetof(EXCEPINFO, bstrSource) == 8, "EXCEPINFO.bstrSource at 8");
NV_STATIC_ASSERT(offsetof(EXCEPINFO, bstrDescription) == 16, "EXCEPINFO.bstrDescription at 16");
NV_STATIC_ASSERT(offsetof(EXCEPINFO, dwHelpContext) == 32, "EXCEPINFO.dwHelpContext at 32");
NV_STATIC_ASSERT(offsetof(EXCEPINFO, scode) == 56, "EXCEPINFO.scode at 56");

#endif /* NARRAVOX_COM_H */
