/*
 * Runs one Speech Dispatcher connection on a detached thread and hands what happens to an owning
 * QObject. The owner's calls queue jobs under mutex_ and bump the eventfd. run() polls that
 * eventfd and the server socket, and performs the jobs in order until Close or a hang-up.
 * libspeechd's reader thread calls the free callbacks, which find the session by client id in the
 * Router. post() queues their events and invokes the owner's drain() once per batch.
 */
#include "speech/SpeechdSession.h"

#include "speech/SpeechdLibrary.h"

#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace nv::speech {

QString speechdNotRunning(const QByteArray& detail) {
    QString text = QStringLiteral("Speech Dispatcher is not running");
    // A detail of only whitespace leaves the plain sentence; "x" gives "Speech Dispatcher is not
    // running (x)".
    if (!detail.trimmed().isEmpty())
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail.trimmed()));
    return text;
}
QString speechdNoAnswer() {
    return QStringLiteral("Speech Dispatcher does not answer");
}
QString speechdLost() {
    return QStringLiteral("Speech Dispatcher went away while speaking");
}
QString speechdHung() {
    return QStringLiteral("Speech Dispatcher stopped answering while speaking");
}

namespace {

// The callbacks libspeechd calls carry no pointer of ours, only the client id the server
// gave the connection: the sessions are found by that.
struct Router {
    std::mutex mutex;
    // Weak, so the map never keeps a session alive; an entry whose session is gone locks to null.
    std::map<std::size_t, std::weak_ptr<SpeechdSession>> sessions;

    static Router& get() {
        // Never destroyed: a reader thread may report while the process ends.
        static auto* router = new Router;
        return *router;
    }
};

// libspeechd cancels its reader thread when a connection closes; a cancel inside our
// locks would leave them locked for ever. None takes effect while we route.
class NoCancel {
public:
    NoCancel() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old_); }
    // The earlier state comes back, so a cancellable thread stays cancellable after routing.
    ~NoCancel() { pthread_setcancelstate(old_, nullptr); }

private:
    int old_ = 0;
};

void onBegin(std::size_t, std::size_t client, SPDNotificationType) {
    SpeechdSession::route(client, {SpeechdSession::Event::Kind::Begin, {}});
}
void onEnd(std::size_t, std::size_t client, SPDNotificationType) {
    SpeechdSession::route(client, {SpeechdSession::Event::Kind::End, {}});
}
void onCancel(std::size_t, std::size_t client, SPDNotificationType) {
    SpeechdSession::route(client, {SpeechdSession::Event::Kind::Cancelled, {}});
}
void onMark(std::size_t, std::size_t client, SPDNotificationType, char* mark) {
    SpeechdSession::route(client, {SpeechdSession::Event::Kind::Mark, QByteArray(mark)});
}

// Whether the server closed its end of the socket.
bool peerGone(int socket) {
    pollfd p{socket, POLLRDHUP, 0};
    // A zero timeout only looks, never waits; POLLHUP, POLLERR and POLLNVAL are reported without
    // being asked for.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

} // namespace

SpeechdSession::SpeechdSession(QObject* owner)
    : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), owner_(owner) {}

SpeechdSession::~SpeechdSession() {
    if (wake_ >= 0)
        ::close(wake_);
}

std::shared_ptr<SpeechdSession> SpeechdSession::start(QObject* owner) {
    std::shared_ptr<SpeechdSession> session(new SpeechdSession(owner));
    if (session->wake_ < 0) {
        session->post({Event::Kind::Failed, QByteArrayLiteral("no event descriptor for it")});
        return session;
    }
    try {
        // The thread holds its own shared_ptr, so the session lives as long as run() does, even
        // after the owner lets go.
        std::thread(&SpeechdSession::run, session).detach();
    } catch (const std::system_error&) {
        session->post({Event::Kind::Failed, QByteArrayLiteral("no thread for it")});
    }
    return session;
}

void SpeechdSession::say(Message message) {
    push({Job::Kind::Say, std::move(message)});
}

void SpeechdSession::cancel() {
    push({Job::Kind::Cancel, {}});
}

void SpeechdSession::probe() {
    push({Job::Kind::Probe, {}});
}

void SpeechdSession::close() {
    {
        std::lock_guard lock(mutex_);
        // With owner_ null, post() drops whatever comes later, and no drain() is queued for an
        // owner that may be gone.
        owner_ = nullptr;
        events_.clear();
    }
    push({Job::Kind::Close, {}});
}

std::deque<SpeechdSession::Event> SpeechdSession::takeEvents() {
    std::lock_guard lock(mutex_);
    // Leaves events_ empty, so the next post() queues a fresh drain().
    return std::exchange(events_, {});
}

void SpeechdSession::post(Event event) {
    std::lock_guard lock(mutex_);
    if (!owner_)
        return;
    // One wake-up per batch; posted under the lock, so the owner cannot go in between.
    const bool wake = events_.empty();
    events_.push_back(std::move(event));
    if (wake)
        QMetaObject::invokeMethod(owner_, "drain", Qt::QueuedConnection);
}

void SpeechdSession::push(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    if (wake_ >= 0)
        eventfd_write(wake_, 1);
}

std::deque<SpeechdSession::Job> SpeechdSession::takeJobs() {
    std::lock_guard lock(mutex_);
    return std::exchange(jobs_, {});
}

void SpeechdSession::route(std::size_t clientId, Event event) {
    // Covers both the Router's lock and, through post(), the session's.
    NoCancel guard;
    std::shared_ptr<SpeechdSession> session;
    {
        Router& router = Router::get();
        std::lock_guard lock(router.mutex);
        // A client id not registered, or already erased, drops the event.
        if (const auto it = router.sessions.find(clientId); it != router.sessions.end())
            session = it->second.lock();
    }
    if (session)
        session->post(std::move(event));
}

void SpeechdSession::run(const std::shared_ptr<SpeechdSession>& self) {
    // Blocked before open, so the reader thread open starts inherits the mask.
    SpeechdLibrary::blockSigpipe();
    const SpeechdLibrary* spd = SpeechdLibrary::get();
    if (!spd) {
        self->post({Event::Kind::Failed,
                    speechdNotRunning("its client library libspeechd is not installed").toUtf8()});
        return;
    }
    char* error = nullptr;
    SPDConnection* c =
        spd->open("narravox", "reader", nullptr, SPD_MODE_THREADED, nullptr, 0, &error);
    if (!c) {
        self->post({Event::Kind::Failed, speechdNotRunning(error ? error : "").toUtf8()});
        std::free(error);
        return;
    }
    std::free(error);
    c->callback_begin = onBegin;
    c->callback_end = onEnd;
    c->callback_cancel = onCancel;
    c->callback_im = onMark;
    // libspeechd reads past a reply that never came when asked for the client id: only a
    // server that answered the settings is asked.
    const bool ready = spd->notificationOn(c, SPDNotification(SPD_BEGIN | SPD_END | SPD_CANCEL |
                                                              SPD_INDEX_MARKS)) == 0 &&
                       spd->setDataMode(c, SPD_DATA_SSML) == 0;
    const int clientId = ready ? spd->clientId(c) : -1;
    // Only used when clientId is not negative; the max keeps a negative id from becoming a huge
    // size_t.
    const std::size_t client = std::size_t(std::max(clientId, 0));
    if (clientId >= 0) {
        Router& router = Router::get();
        std::lock_guard lock(router.mutex);
        // Registered before Connected is posted, so events of anything said afterwards find this
        // session.
        router.sessions[client] = self;
    }
    // When setup failed and the socket is closed, this is reported as lost after the loop rather
    // than as no answer.
    bool lost = clientId < 0 && peerGone(c->socket);
    if (clientId >= 0)
        self->post({Event::Kind::Connected, {}});
    else if (!lost)
        self->post({Event::Kind::Failed, speechdNoAnswer().toUtf8()});

    for (bool open = clientId >= 0; open && !lost;) {
        pollfd p[2] = {{self->wake_, POLLIN, 0}, {c->socket, POLLRDHUP, 0}};
        // EINTR retries; any other poll error leaves the loop silently, and the connection closes.
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Only POLLRDHUP is asked for on the socket, so replies the reader thread consumes do not
        // wake this; any event there ends the session as lost.
        if (p[1].revents) {
            lost = true;
            break;
        }
        eventfd_t count = 0;
        // Resets the counter; jobs pushed after this bump it again and wake the next poll.
        eventfd_read(self->wake_, &count);
        for (Job& job : self->takeJobs()) {
            if (job.kind == Job::Kind::Close) {
                // Jobs after Close in the same batch are dropped.
                open = false;
                break;
            }
            if (job.kind == Job::Kind::Cancel) {
                spd->cancel(c);
                continue;
            }
            if (job.kind == Job::Kind::Probe) {
                // A setting already in force: changes nothing, and its reply is checked.
                if (spd->notificationOn(c, SPD_END) == 0)
                    self->post({Event::Kind::Answered, {}});
                continue;
            }
            const Message& m = job.message;
            // Every message sends its module, voice and prosody again; the chain stops at the
            // first failure, and spd_say's message id counts as success when not negative.
            const bool said = spd->setOutputModule(c, m.module.constData()) == 0 &&
                              spd->setSynthesisVoice(c, m.voice.constData()) == 0 &&
                              spd->setRate(c, m.rate) == 0 && spd->setPitch(c, m.pitch) == 0 &&
                              spd->setVolume(c, m.volume) == 0 &&
                              spd->say(c, SPD_TEXT, m.ssml.constData()) >= 0;
            if (!said) {
                lost = peerGone(c->socket);
                if (!lost) {
                    self->post({Event::Kind::Failed,
                                QStringLiteral("Speech Dispatcher refused the text for the "
                                               "voice %1 of its module %2")
                                    .arg(QString::fromUtf8(m.voice), QString::fromUtf8(m.module))
                                    .toUtf8()});
                }
                // The rest of this batch is dropped, but unless the socket closed, the loop goes
                // on polling for later jobs.
                break;
            }
        }
    }
    if (clientId >= 0) {
        Router& router = Router::get();
        std::lock_guard lock(router.mutex);
        // Erased before close, so callbacks during close route nowhere.
        router.sessions.erase(client);
    }
    if (lost)
        self->post({Event::Kind::Failed, speechdLost().toUtf8()});
    spd->close(c);
}

} // namespace nv::speech
