#pragma once
// One QApplication for a whole test program: made before the first test, gone after the
// last. beforeQuit drops what must go while the application still lives (windows,
// singletons holding widgets).

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace nv::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(std::string name, std::function<void()> beforeQuit = {})
        : name_(std::move(name)), beforeQuit_(std::move(beforeQuit)) {}

    void SetUp() override {
        // QApplication keeps argc and argv by reference: they live as long as this does.
        argv_[0] = name_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        if (beforeQuit_)
            beforeQuit_();
        app_.reset();
    }

private:
    std::string name_;
    std::function<void()> beforeQuit_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace nv::test
