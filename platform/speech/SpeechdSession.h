#pragma once
// One connection to Speech Dispatcher for one utterance, on a thread of its own: it
// connects (never starting a server: that wait does not belong on a read-out's path),
// speaks the messages it is given, cancels them, and watches the connection, so a server
// that goes away is reported at once. What the server reports (begin, end, cancel, index
// marks) and what becomes of the connection reach the owner as events: a queued call of
// its Q_INVOKABLE drain(), by name, after which it takes them with takeEvents().
//
// The owner's thread, the session's thread and libspeechd's reader thread share this
// object; it lives until the last of them lets go. A write to a socket whose server died
// raises SIGPIPE, which would end the host process: the session's thread blocks it, and
// the reader thread libspeechd starts from there inherits that.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>

namespace nv::speech {

class SpeechdSession {
public:
    struct Event {
        enum class Kind { Connected, Failed, Begin, End, Cancelled, Mark, Answered };
        Kind kind;
        QByteArray text; // the mark's name, or why it failed
    };
    struct Message {
        QByteArray module; // output module, as listed
        QByteArray voice;  // the module's voice name
        QByteArray ssml;
        int rate = 0, pitch = 0, volume = 0; // -100..100
    };

    // Starts the session's thread. From the owner's thread only, as are the calls below.
    static std::shared_ptr<SpeechdSession> start(QObject* owner);
    ~SpeechdSession();
    SpeechdSession(const SpeechdSession&) = delete;
    SpeechdSession& operator=(const SpeechdSession&) = delete;

    void say(Message message);
    // Cancels what this connection has said; the server reports it with Cancelled.
    void cancel();
    // Asks the server something harmless: Answered comes back while it answers. A server
    // that hangs (stopped, not dead) keeps its socket open and reports nothing.
    void probe();
    // No more events; the connection closes and the thread ends on its own.
    void close();
    std::deque<Event> takeEvents();

    // For the reader thread's callbacks: events of the connection with this client id.
    static void route(std::size_t clientId, Event event);

private:
    struct Job {
        enum class Kind { Say, Cancel, Probe, Close } kind;
        Message message;
    };

    explicit SpeechdSession(QObject* owner);
    static void run(const std::shared_ptr<SpeechdSession>& self);
    void post(Event event);
    void push(Job job);
    std::deque<Job> takeJobs();

    const int wake_; // eventfd: jobs are waiting
    std::mutex mutex_;
    QObject* owner_; // under mutex_; null once closed
    std::deque<Event> events_;
    std::deque<Job> jobs_;
};

// Why a read-out through the server ended, in the words the log and the tools show.
QString speechdNotRunning(const QByteArray& detail = {});
QString speechdNoAnswer();
QString speechdLost();
QString speechdHung();

} // namespace nv::speech
