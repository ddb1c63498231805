/* A sink of the read-out's events in plain C. */
#include "follow_sink.h"

#include <stdlib.h>
#include <string.h>

/* IDispatch comes first, so a FollowSink* and its interface pointer share one address, and every
   table function casts self back to the sink. */
struct FollowSink {
    IDispatch dispatch; /* first: the sink's address is that of its interface */
    ULONG refs;
    _Narravox* object;
    IConnectionPoint* point;
    DWORD cookie;
    FollowSinkAct act;
    /* actAt is 1-based and compared with words, the running count of WordStarted calls. */
    int actAt;
    int words;
    /* Set when the sink itself released the caller's reference, so follow_sink_release does not
       release it twice. */
    int callerDropped;
    /* Number of stored events, never above FOLLOW_SINK_MAX_EVENTS. */
    int count;
    FollowEvent events[FOLLOW_SINK_MAX_EVENTS];
};

static HRESULT sinkQueryInterface(IDispatch* self, REFIID riid, void** out) {
    if (!out)
        return E_POINTER;
    /* All three interfaces are answered with the same pointer, and each success adds a reference
       for the pointer handed out. */
    if (IsEqualIID(riid, &IID_IUnknown) || IsEqualIID(riid, &IID_IDispatch) ||
        IsEqualIID(riid, &DIID___NarravoxEvents)) {
        *out = self;
        self->lpVtbl->AddRef(self);
        return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
}

static ULONG sinkAddRef(IDispatch* self) {
    /* A plain increment, not interlocked, so refs stays consistent only while one thread at a time
       calls the sink. */
    return ++((FollowSink*)self)->refs;
}

static ULONG sinkRelease(IDispatch* self) {
    FollowSink* sink = (FollowSink*)self;
    const ULONG left = --sink->refs;
    /* At zero, the connection point held since advise is released before the memory is freed; the
       sink must not be used after this. */
    if (left == 0) {
        if (sink->point)
            sink->point->lpVtbl->Release(sink->point);
        free(sink);
    }
    return left;
}

/* No type information is offered, so events can reach Invoke only by DISPID. */
static HRESULT sinkGetTypeInfoCount(IDispatch* self, UINT* count) {
    (void)self;
    *count = 0;
    return S_OK;
}

static HRESULT sinkGetTypeInfo(IDispatch* self, UINT index, LCID lcid, ITypeInfo** info) {
    (void)self, (void)index, (void)lcid;
    *info = NULL;
    return DISP_E_BADINDEX;
}

static HRESULT sinkGetIDsOfNames(IDispatch* self, REFIID riid, LPOLESTR* names, UINT count,
                                 LCID lcid, DISPID* ids) {
    (void)self, (void)riid, (void)names, (void)count, (void)lcid, (void)ids;
    return DISP_E_UNKNOWNNAME;
}

static HRESULT sinkInvoke(IDispatch* self, DISPID id, REFIID riid, LCID lcid, WORD flags,
                          DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                          UINT* argError) {
    FollowSink* sink = (FollowSink*)self;
    (void)riid, (void)lcid, (void)result, (void)exception, (void)argError;
    /* Only method calls with at most three positional arguments are accepted, matching the three
       slots of FollowEvent.args; anything else is refused before recording. */
    if (flags != DISPATCH_METHOD || !params || params->cArgs > 3 || params->cNamedArgs != 0)
        return DISP_E_BADPARAMCOUNT;
    /* Past 512 events, calls are still answered and acted on, but no longer stored. */
    if (sink->count < FOLLOW_SINK_MAX_EVENTS) {
        FollowEvent* e = &sink->events[sink->count++];
        memset(e, 0, sizeof *e);
        e->id = id;
        /* DISPPARAMS holds the arguments last to first. */
        for (UINT i = 0; i < params->cArgs; ++i) {
            const VARIANT* v = &params->rgvarg[params->cArgs - 1 - i];
            /* An argument that is not VT_I4 is stored as -999. With cArgs 2, args[0] comes from
               rgvarg[1] and args[1] from rgvarg[0]. */
            e->args[i] = v->vt == VT_I4 ? v->lVal : -999;
        }
    }
    /* In FAIL mode, every accepted call gets E_FAIL, whether or not it was stored. */
    const HRESULT answer = sink->act == FOLLOW_SINK_FAIL ? E_FAIL : S_OK;
    /* Calls back into the object from inside its own ReadOutEnded event; the returned string is
       freed at once. */
    if (id == DISPID_NarravoxEvents_ReadOutEnded && sink->act == FOLLOW_SINK_CALL_AT_END) {
        BSTR version = NULL;
        sink->object->lpVtbl->get_Version(sink->object, &version);
        SysFreeString(version);
    }
    /* Last: dropping the caller's reference may leave the object's as the only one. */
    if (id == DISPID_NarravoxEvents_WordStarted && ++sink->words == sink->actAt) {
        switch (sink->act) {
        case FOLLOW_SINK_STOP:
            sink->object->lpVtbl->StopSpeaking(sink->object);
            break;
        case FOLLOW_SINK_UNADVISE:
            follow_sink_unadvise(sink);
            break;
        case FOLLOW_SINK_DROP_CALLER:
            /* The flag is set before the release so follow_sink_release skips the caller's
               reference later. */
            sink->callerDropped = 1;
            sinkRelease(self);
            break;
        default:
            break;
        }
    }
    return answer;
}

/* Entries follow IDispatch's vtable order: the three IUnknown methods, then the four IDispatch
   ones. */
static const IDispatchVtbl sinkTable = {
    sinkQueryInterface, sinkAddRef,        sinkRelease, sinkGetTypeInfoCount,
    sinkGetTypeInfo,    sinkGetIDsOfNames, sinkInvoke,
};

FollowSink* follow_sink_new(_Narravox* object, FollowSinkAct act, int actAt) {
    /* calloc zeroes count, words, callerDropped, point and cookie, which advise and unadvise test
       for. */
    FollowSink* sink = calloc(1, sizeof *sink);
    if (!sink)
        return NULL;
    sink->dispatch.lpVtbl = &sinkTable;
    sink->refs = 1;
    sink->object = object;
    sink->act = act;
    sink->actAt = actAt;
    return sink;
}

HRESULT follow_sink_advise(FollowSink* sink) {
    IConnectionPointContainer* container = NULL;
    HRESULT hr = sink->object->lpVtbl->QueryInterface(sink->object, &IID_IConnectionPointContainer,
                                                      (void**)&container);
    if (FAILED(hr))
        return hr;
    /* A sink advised again reuses the connection point it already holds instead of taking another;
       the container reference is dropped either way. */
    if (!sink->point)
        hr =
            container->lpVtbl->FindConnectionPoint(container, &DIID___NarravoxEvents, &sink->point);
    container->lpVtbl->Release(container);
    if (FAILED(hr))
        return hr;
    /* Any reference the connection point keeps to the sink shows in refs, which the whole check
       later expects back at 1. */
    return sink->point->lpVtbl->Advise(sink->point, (IUnknown*)&sink->dispatch, &sink->cookie);
}

HRESULT follow_sink_unadvise(FollowSink* sink) {
    /* Without a found connection point this gives E_POINTER; the cookie is not cleared, so a
       second call repeats the same cookie. */
    return sink->point ? sink->point->lpVtbl->Unadvise(sink->point, sink->cookie) : E_POINTER;
}

int follow_sink_count(const FollowSink* sink) {
    return sink->count;
}

const FollowEvent* follow_sink_events(const FollowSink* sink) {
    return sink->events;
}

void follow_sink_release(FollowSink* sink) {
    if (!sink->callerDropped)
        sinkRelease(&sink->dispatch);
}

ULONG follow_sink_references(const FollowSink* sink) {
    return sink->refs;
}

/* ---- the whole check ---- */

static const OLECHAR text[] = u"Good (not this) morning\r\nSay [hi] to Hel(lo)ga.\r\nBye";

/* The words heard in one pass: round and square brackets are not read, so "not", "this",
 * "hi" and "lo" are never heard, and "Hel(lo)ga" is the word the voice says as "Helga". */
static const struct {
    int line;
    const char* word;
} heard[] = {{0, "Good"}, {0, "morning"}, {1, "Say"}, {1, "to"}, {1, "Hel(lo)ga"}, {2, "Bye"}};
/* PASSES is 2 because readAloud asks for one repeat; LINES counts the text's three
   "\r\n"-separated lines. */
enum { HEARD = sizeof heard / sizeof heard[0], LINES = 3, PASSES = 2 };

static int spanIs(LONG start, LONG length, const char* word) {
    /* sizeof counts the terminating null, hence the minus one. A span must lie inside the text and
       match the word character by character, each ASCII char widened to an OLECHAR. */
    const LONG size = (LONG)(sizeof text / sizeof text[0]) - 1;
    if (start < 0 || length != (LONG)strlen(word) || start + length > size)
        return 0;
    for (LONG i = 0; i < length; ++i) {
        if (text[start + i] != (OLECHAR)word[i])
            return 0;
    }
    return 1;
}

static HRESULT readAloud(_Narravox* object) {
    BSTR words = SysAllocString(text);
    BSTR brackets = SysAllocString(u"0011");
    SHORT repeat = 1;
    HRESULT hr = object->lpVtbl->ReadOut(object, &words, NULL, NULL, NULL, NULL, NULL, NULL,
                                         &repeat, &brackets);
    /* Both BSTRs are owned here and freed whatever ReadOut returns. */
    SysFreeString(words);
    SysFreeString(brackets);
    return hr;
}

static const char* check(FollowSink* sink) {
    const FollowEvent* e = follow_sink_events(sink);
    const int count = follow_sink_count(sink);
    /* at walks all recorded events as one stream, while word restarts each pass and moves through
       heard, whose line fields decide which words follow each LineStarted. */
    int at = 0;
    for (int pass = 0; pass < PASSES; ++pass) {
        int word = 0;
        for (int line = 0; line < LINES; ++line) {
            if (at >= count || e[at].id != DISPID_NarravoxEvents_LineStarted ||
                e[at].args[0] != line)
                return "LineStarted comes before each line's words, numbered from 0 in each pass";
            ++at;
            for (; word < HEARD && heard[word].line == line; ++word, ++at) {
                if (at >= count || e[at].id != DISPID_NarravoxEvents_WordStarted)
                    return "every word heard is told, in order";
                if (!spanIs(e[at].args[0], e[at].args[1], heard[word].word))
                    return "a word's span is exactly that word of the caller's text";
            }
        }
    }
    /* The first event's args[1] and args[2] must give offset 0 and length 23, the span of the
       first line. */
    if (!spanIs(e[0].args[1], e[0].args[2], "Good (not this) morning"))
        return "LineStarted gives the line's span in the caller's text";
    /* After 2 × (3 + 6) = 18 line and word events, the next must be ReadOutEnded with S_OK as its
       first argument. */
    if (at >= count || e[at].id != DISPID_NarravoxEvents_ReadOutEnded || e[at].args[0] != S_OK)
        return "ReadOutEnded(S_OK) ends the read-out";
    if (++at != count)
        return "nothing comes after ReadOutEnded";
    return NULL;
}

const char* follow_sink_reads_the_words_of_the_text(_Narravox* object) {
    FollowSink* sink = follow_sink_new(object, FOLLOW_SINK_RECORD, 0);
    const char* failure = NULL;
    if (!sink)
        return "out of memory";
    /* A zero cookie counts as a failed advise even when Advise returned S_OK. */
    if (follow_sink_advise(sink) != S_OK || sink->cookie == 0)
        failure = "Advise gives a cookie";
    else if (readAloud(object) != S_OK)
        failure = "the read-out succeeds";
    else
        failure = check(sink);
    if (!failure) {
        /* The event count is kept so the second read-out can prove that no event arrived after
           Unadvise. */
        const int before = follow_sink_count(sink);
        if (follow_sink_unadvise(sink) != S_OK)
            failure = "Unadvise ends the connection";
        else if (follow_sink_unadvise(sink) != CONNECT_E_NOCONNECTION)
            failure = "a second Unadvise of the cookie finds no connection";
        else if (readAloud(object) != S_OK)
            failure = "the read-out succeeds without a sink";
        else if (follow_sink_count(sink) != before)
            failure = "no event comes after Unadvise";
        else if (follow_sink_references(sink) != 1)
            failure = "the object keeps no reference to a sink it no longer calls";
    }
    /* Released on every path; failure points to a string literal, so it stays valid afterwards. */
    follow_sink_release(sink);
    return failure;
}
