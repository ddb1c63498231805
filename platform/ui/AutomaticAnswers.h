#pragma once
// A list of answers given in an environment variable (comma-separated), taken one at a time
// in order, for windows that would otherwise wait for a person. The list belongs to the
// process; it starts over whenever the variable's value changes.

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <optional>

namespace nv::ui {

class AutomaticAnswers {
public:
    explicit AutomaticAnswers(const char* variable) : variable_(variable) {}

    // std::nullopt when the variable is not set; "" once the list is used up; else the
    // next entry, trimmed.
    std::optional<QString> take();
    // Starts the list from its first entry again.
    void restart();

private:
    const char* variable_;
    QMutex mutex_;
    QByteArray source_;
    qsizetype next_ = 0;
};

} // namespace nv::ui
