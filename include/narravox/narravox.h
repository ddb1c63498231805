#ifndef NARRAVOX_NARRAVOX_H
#define NARRAVOX_NARRAVOX_H
/* The Narravox object for C and C++ callers: the class and interface identifiers, the
 * interface _Narravox with its 40 slots in their fixed order, the DISPIDs for late-bound
 * callers and the ClickButtons results. library/resources/narravox.idl is the same contract
 * in IDL.
 *
 * Every parameter is passed by pointer. Getters return a result the caller owns (free a
 * BSTR with SysFreeString); setters leave the argument with the caller. Optional
 * parameters may be NULL: a NULL BSTR* or BSTR is "", a NULL LONG* or SHORT* is -1, a NULL
 * VARIANT_BOOL* is False. Failures come back as the HRESULT; the members' run-time errors
 * are 0x800A0000 | n (13 type mismatch, 6 overflow). */

#include <narravox/com.h>

typedef enum ClickButtons { OK = 1, Cancel = 2, NotOpened = 3 } ClickButtons;

/* Type library NarravoxLib, version 56.0 (registry key "38.0"). */
NV_DEFINE_GUID(LIBID_NarravoxLib, 0x55C92F4E, 0xC255, 0x402E, 0x9D, 0xC7, 0xC2, 0x42, 0x38, 0x84,
               0x19, 0x9B);
NV_DEFINE_GUID(CLSID_Narravox, 0xC23B73B9, 0x7A22, 0x4BF3, 0xB0, 0x04, 0xD9, 0xC1, 0x60, 0x70, 0xAC,
               0x21);
NV_DEFINE_GUID(IID__Narravox, 0x7822F4F1, 0x4160, 0x4522, 0xB5, 0x93, 0x44, 0x72, 0xC1, 0xC2, 0x04,
               0x40);
#define NARRAVOX_PROGID "NarravoxLib.Narravox"

/* The events of a read-out, the object's outgoing dispinterface __NarravoxEvents: the
 * object is an IConnectionPointContainer whose FindConnectionPoint(DIID___NarravoxEvents)
 * gives the point to Advise an IDispatch sink on. While ReadOut or ReadOutEx runs, the
 * sink's Invoke is called on the caller's thread with DISPATCH_METHOD and VT_I4 arguments
 * (positions are UTF-16 units of the text the caller passed, from 0; a repeat reports the
 * same positions again). */
NV_DEFINE_GUID(DIID___NarravoxEvents, 0x0C557F4F, 0xCB47, 0x4211, 0xA0, 0x71, 0xA2, 0xFC, 0x72,
               0x3C, 0x11, 0xCA);
/* LineStarted(Line, Start, Length): the line about to be spoken, numbered from 0 in its pass. */
#define DISPID_NarravoxEvents_LineStarted ((DISPID)1)
/* WordStarted(Start, Length): the word has become audible. */
#define DISPID_NarravoxEvents_WordStarted ((DISPID)2)
/* ReadOutEnded(Result): the HRESULT the call is about to return. */
#define DISPID_NarravoxEvents_ReadOutEnded ((DISPID)3)

/* DISPIDs of the members (a property's get and let share one). */
#define DISPID_Narravox_ShowAgent ((DISPID)0x60030010)
#define DISPID_Narravox_AgentPath ((DISPID)0x6803000F)
#define DISPID_Narravox_Brackets ((DISPID)0x6803000E)
#define DISPID_Narravox_Language ((DISPID)0x6803000D)
#define DISPID_Narravox_RepeatText ((DISPID)0x6803000C)
#define DISPID_Narravox_SelectedAgentFile ((DISPID)0x6803000B)
#define DISPID_Narravox_ShowAboutDlg ((DISPID)-552)
#define DISPID_Narravox_ShowLanguageDlg ((DISPID)0x60030012)
#define DISPID_Narravox_ReadOut ((DISPID)0x60030013)
#define DISPID_Narravox_ReadOutEx ((DISPID)0x60030014)
#define DISPID_Narravox_ShowOptionsDlg ((DISPID)0x60030016)
#define DISPID_Narravox_StopSpeaking ((DISPID)0x60030017)
#define DISPID_Narravox_TestText ((DISPID)0x6803000A)
#define DISPID_Narravox_HideAgent ((DISPID)0x60030018)
#define DISPID_Narravox_UnloadAgent ((DISPID)0x60030019)
#define DISPID_Narravox_Version ((DISPID)0x68030009)
#define DISPID_Narravox_Voice ((DISPID)0x68030008)
#define DISPID_Narravox_VoicePitch ((DISPID)0x68030007)
#define DISPID_Narravox_VoiceSpeed ((DISPID)0x68030006)
#define DISPID_Narravox_VoiceVolume ((DISPID)0x68030005)
#define DISPID_Narravox_WrapperAdditionalText ((DISPID)0x68030004)
#define DISPID_Narravox_WrapperCopyright ((DISPID)0x68030003)
#define DISPID_Narravox_WrapperHomepage ((DISPID)0x68030002)
#define DISPID_Narravox_WrapperName ((DISPID)0x68030001)
#define DISPID_Narravox_WrapperVersion ((DISPID)0x68030000)

/* The 40 slots after IDispatch's 7, in order; X(slot, name, parameters) for generators. */
#define NARRAVOX_SLOTS(X, T)                                                                       \
    X(0, ShowAgent, (T * This, BSTR * MyAgentPath, BSTR * MyAgentFile))                            \
    X(1, put_AgentPath, (T * This, BSTR * value))                                                  \
    X(2, put_Brackets, (T * This, BSTR * value))                                                   \
    X(3, put_Language, (T * This, SHORT * value))                                                  \
    X(4, put_RepeatText, (T * This, SHORT * value))                                                \
    X(5, put_SelectedAgentFile, (T * This, BSTR * value))                                          \
    X(6, ShowAboutDlg, (T * This))                                                                 \
    X(7, get_AgentPath, (T * This, BSTR * result))                                                 \
    X(8, get_Brackets, (T * This, BSTR * result))                                                  \
    X(9, get_Language, (T * This, SHORT * result))                                                 \
    X(10, ShowLanguageDlg,                                                                         \
      (T * This, VARIANT_BOOL * Force, VARIANT_BOOL * NoConvert, ClickButtons * result))           \
    X(11, ReadOut,                                                                                 \
      (T * This, BSTR * Text, BSTR * MyAgentPath, BSTR * MyAgentFile, BSTR * MyTTSModeID,          \
       LONG * MySpeed, LONG * MyPitch, LONG * MyVolume, SHORT * MyRepeatText, BSTR * MyBrackets))  \
    X(12, ReadOutEx,                                                                               \
      (T * This, BSTR * Text, BSTR * MyTTSModeID, LONG * MySpeed, LONG * MyPitch, LONG * MyVolume, \
       SHORT * MyRepeatText, BSTR * MyBrackets))                                                   \
    X(13, ShowOptionsDlg, (T * This, ClickButtons * result))                                       \
    X(14, get_RepeatText, (T * This, SHORT * result))                                              \
    X(15, get_SelectedAgentFile, (T * This, BSTR * result))                                        \
    X(16, StopSpeaking, (T * This))                                                                \
    X(17, put_TestText, (T * This, BSTR * value))                                                  \
    X(18, get_TestText, (T * This, BSTR * result))                                                 \
    X(19, HideAgent, (T * This))                                                                   \
    X(20, UnloadAgent, (T * This))                                                                 \
    X(21, get_Version, (T * This, BSTR * result))                                                  \
    X(22, put_Voice, (T * This, BSTR * value))                                                     \
    X(23, get_Voice, (T * This, BSTR * result))                                                    \
    X(24, put_VoicePitch, (T * This, LONG * value))                                                \
    X(25, put_VoiceSpeed, (T * This, LONG * value))                                                \
    X(26, put_VoiceVolume, (T * This, LONG * value))                                               \
    X(27, get_VoicePitch, (T * This, LONG * result))                                               \
    X(28, get_VoiceSpeed, (T * This, LONG * result))                                               \
    X(29, get_VoiceVolume, (T * This, LONG * result))                                              \
    X(30, put_WrapperAdditionalText, (T * This, BSTR * value))                                     \
    X(31, get_WrapperAdditionalText, (T * This, BSTR * result))                                    \
    X(32, put_WrapperCopyright, (T * This, BSTR * value))                                          \
    X(33, get_WrapperCopyright, (T * This, BSTR * result))                                         \
    X(34, put_WrapperHomepage, (T * This, BSTR * value))                                           \
    X(35, get_WrapperHomepage, (T * This, BSTR * result))                                          \
    X(36, put_WrapperName, (T * This, BSTR * value))                                               \
    X(37, get_WrapperName, (T * This, BSTR * result))                                              \
    X(38, put_WrapperVersion, (T * This, BSTR * value))                                            \
    X(39, get_WrapperVersion, (T * This, BSTR * result))

#define NARRAVOX_SLOT_COUNT 40
/* Index of slot n in the whole function table (after IUnknown's 3 and IDispatch's 4). */
#define NARRAVOX_VTABLE_INDEX(n) (7 + (n))

#ifdef __cplusplus

struct _Narravox : IDispatch {
    virtual HRESULT ShowAgent(BSTR* MyAgentPath, BSTR* MyAgentFile) = 0;
    virtual HRESULT put_AgentPath(BSTR* value) = 0;
    virtual HRESULT put_Brackets(BSTR* value) = 0;
    virtual HRESULT put_Language(SHORT* value) = 0;
    virtual HRESULT put_RepeatText(SHORT* value) = 0;
    virtual HRESULT put_SelectedAgentFile(BSTR* value) = 0;
    virtual HRESULT ShowAboutDlg() = 0;
    virtual HRESULT get_AgentPath(BSTR* result) = 0;
    virtual HRESULT get_Brackets(BSTR* result) = 0;
    virtual HRESULT get_Language(SHORT* result) = 0;
    virtual HRESULT ShowLanguageDlg(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert,
                                    ClickButtons* result) = 0;
    virtual HRESULT ReadOut(BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile, BSTR* MyTTSModeID,
                            LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                            BSTR* MyBrackets) = 0;
    virtual HRESULT ReadOutEx(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch,
                              LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets) = 0;
    virtual HRESULT ShowOptionsDlg(ClickButtons* result) = 0;
    virtual HRESULT get_RepeatText(SHORT* result) = 0;
    virtual HRESULT get_SelectedAgentFile(BSTR* result) = 0;
    virtual HRESULT StopSpeaking() = 0;
    virtual HRESULT put_TestText(BSTR* value) = 0;
    virtual HRESULT get_TestText(BSTR* result) = 0;
    virtual HRESULT HideAgent() = 0;
    virtual HRESULT UnloadAgent() = 0;
    virtual HRESULT get_Version(BSTR* result) = 0;
    virtual HRESULT put_Voice(BSTR* value) = 0;
    virtual HRESULT get_Voice(BSTR* result) = 0;
    virtual HRESULT put_VoicePitch(LONG* value) = 0;
    virtual HRESULT put_VoiceSpeed(LONG* value) = 0;
    virtual HRESULT put_VoiceVolume(LONG* value) = 0;
    virtual HRESULT get_VoicePitch(LONG* result) = 0;
    virtual HRESULT get_VoiceSpeed(LONG* result) = 0;
    virtual HRESULT get_VoiceVolume(LONG* result) = 0;
    virtual HRESULT put_WrapperAdditionalText(BSTR* value) = 0;
    virtual HRESULT get_WrapperAdditionalText(BSTR* result) = 0;
    virtual HRESULT put_WrapperCopyright(BSTR* value) = 0;
    virtual HRESULT get_WrapperCopyright(BSTR* result) = 0;
    virtual HRESULT put_WrapperHomepage(BSTR* value) = 0;
    virtual HRESULT get_WrapperHomepage(BSTR* result) = 0;
    virtual HRESULT put_WrapperName(BSTR* value) = 0;
    virtual HRESULT get_WrapperName(BSTR* result) = 0;
    virtual HRESULT put_WrapperVersion(BSTR* value) = 0;
    virtual HRESULT get_WrapperVersion(BSTR* result) = 0;
};

#else

typedef struct _Narravox _Narravox;
#define NV_NARRAVOX_SLOT_FIELD(slot, name, params) HRESULT(*name) params;
typedef struct _NarravoxVtbl {
    NV_IDISPATCH_SLOTS(_Narravox)
    NARRAVOX_SLOTS(NV_NARRAVOX_SLOT_FIELD, _Narravox)
} _NarravoxVtbl;
#undef NV_NARRAVOX_SLOT_FIELD
struct _Narravox {
    const _NarravoxVtbl* lpVtbl;
};
_Static_assert(sizeof(_NarravoxVtbl) == (7 + NARRAVOX_SLOT_COUNT) * sizeof(void*),
               "_Narravox has 7 + 40 slots");

#endif

/* Writing a text to an audio file: a second interface of the same object, reached by
 * QueryInterface(IID__NarravoxExport), so _Narravox keeps its 40 slots. It derives from
 * IUnknown (bound through this header, not by name).
 *
 * SaveAudio speaks Text as ReadOutEx would (the same lines, bracket filter and repetitions,
 * the given or stored voice, speed, pitch, volume; what is neither given nor stored takes
 * the voice's defaults) into FileName, without a character and faster than it is spoken.
 * Format is "wav", "flac", "ogg", "opus" or "mp3"; "" takes it from FileName's extension.
 * The file appears complete or not at all: a failure or a cancel leaves whatever was there
 * before. Results: S_OK written; E_ABORT cancelled (CancelSaveAudio, or a progress handler
 * that returned S_FALSE); E_INVALIDARG for arguments it cannot use; E_FAIL when the file
 * could not be written. NvComLastErrorText says which file and why. The calling thread's
 * events keep flowing while it runs, as during ReadOut. */
NV_DEFINE_GUID(IID__NarravoxExport, 0x860FC3D4, 0xCD47, 0x4246, 0xA8, 0x5D, 0x6C, 0x7D, 0x70, 0xD9,
               0xB4, 0xEF);
/* Implemented by a caller that wants to follow a SaveAudio: Progress comes on the calling
 * thread with how much is written (0 to 1000) and an estimate of the seconds left (-1 while
 * there is none yet); returning S_FALSE cancels. */
NV_DEFINE_GUID(IID_INarravoxExportProgress, 0xBA88A1C1, 0x6CC7, 0x49AB, 0x9E, 0x4F, 0xDD, 0x80,
               0xFC, 0xA8, 0xC0, 0x0B);

#ifdef __cplusplus

struct INarravoxExportProgress : IUnknown {
    virtual HRESULT Progress(LONG Permille, LONG SecondsLeft) = 0;
};

struct _NarravoxExport : IUnknown {
    virtual HRESULT SaveAudio(BSTR* Text, BSTR* FileName, BSTR* Format, BSTR* MyTTSModeID,
                              LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                              BSTR* MyBrackets) = 0;
    /* Ends a SaveAudio under way (from its progress handler, an event during it, or another
     * thread); S_OK also when none is. */
    virtual HRESULT CancelSaveAudio() = 0;
    /* The handler for the next SaveAudio calls (held with a reference); NULL for none. */
    virtual HRESULT SetExportProgress(INarravoxExportProgress* Handler) = 0;
};

#else

typedef struct INarravoxExportProgress INarravoxExportProgress;
typedef struct INarravoxExportProgressVtbl {
    NV_IUNKNOWN_SLOTS(INarravoxExportProgress)
    HRESULT (*Progress)(INarravoxExportProgress* This, LONG Permille, LONG SecondsLeft);
} INarravoxExportProgressVtbl;
struct INarravoxExportProgress {
    const INarravoxExportProgressVtbl* lpVtbl;
};

typedef struct _NarravoxExport _NarravoxExport;
typedef struct _NarravoxExportVtbl {
    NV_IUNKNOWN_SLOTS(_NarravoxExport)
    HRESULT(*SaveAudio)
    (_NarravoxExport* This, BSTR* Text, BSTR* FileName, BSTR* Format, BSTR* MyTTSModeID,
     LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets);
    HRESULT (*CancelSaveAudio)(_NarravoxExport* This);
    HRESULT (*SetExportProgress)(_NarravoxExport* This, INarravoxExportProgress* Handler);
} _NarravoxExportVtbl;
struct _NarravoxExport {
    const _NarravoxExportVtbl* lpVtbl;
};

#endif

#endif /* NARRAVOX_NARRAVOX_H */
