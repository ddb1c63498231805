/* A sink of the read-out's events written in C, by hand: a plain function table behind an
 * IDispatch, recording what it is told. */
#ifndef NARRAVOX_TEST_FOLLOW_SINK_H
#define NARRAVOX_TEST_FOLLOW_SINK_H

#include <narravox/narravox.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FollowEvent {
    DISPID id;
    LONG args[3]; /* in the order of the event's parameters */
} FollowEvent;

enum { FOLLOW_SINK_MAX_EVENTS = 512 };

/* What the sink does besides recording. */
typedef enum FollowSinkAct {
    FOLLOW_SINK_RECORD,      /* nothing else */
    FOLLOW_SINK_FAIL,        /* answer every call with E_FAIL */
    FOLLOW_SINK_STOP,        /* at word actAt (from 1), call the object's StopSpeaking */
    FOLLOW_SINK_UNADVISE,    /* at word actAt, end its own connection */
    FOLLOW_SINK_DROP_CALLER, /* at word actAt, the caller's reference goes */
    FOLLOW_SINK_CALL_AT_END  /* at ReadOutEnded, call the object's get_Version */
} FollowSinkAct;

typedef struct FollowSink FollowSink;

/* A new sink with one reference, the caller's. */
FollowSink* follow_sink_new(_Narravox* object, FollowSinkAct act, int actAt);
/* Advises the sink on the object's connection point: the HRESULT of the first step that
 * failed, else Advise's. */
HRESULT follow_sink_advise(FollowSink* sink);
HRESULT follow_sink_unadvise(FollowSink* sink);
int follow_sink_count(const FollowSink* sink);
const FollowEvent* follow_sink_events(const FollowSink* sink);
/* Releases the caller's reference unless the sink dropped it itself. */
void follow_sink_release(FollowSink* sink);
/* The sink's reference count (for leak checks). */
ULONG follow_sink_references(const FollowSink* sink);

/* The whole check: reads a text with brackets, a repeat and three lines, expects exactly
 * its words in order, then no more events after Unadvise. NULL, or what went wrong. */
const char* follow_sink_reads_the_words_of_the_text(_Narravox* object);

#ifdef __cplusplus
}
#endif

#endif
