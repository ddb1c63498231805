#pragma once
// One page of the options dialog: a white area right of the page selector with its
// picture at the top and, on all but the language page, a description beside it and the
// "Test the settings" link at the bottom. Each page fills itself from the stored settings
// and puts the current language's texts on itself; the frame switches between them.

#include "options/OptionsParts.h"

#include <QWidget>

class QLabel;

namespace nv::options {

class ClickLabel;

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    // name is the page's object name, kind its picture.
    OptionsPage(QWidget* parent, const char* name, IconKind kind);

    // Puts the current language's texts on the page.
    virtual void localise() = 0;

    // The picture at the top is named after the page's entry in the selector.
    void namePicture(const QString& pageName);
    // The "Test the settings" link; nullptr on a page without one.
    ClickLabel* lblTest() const { return lblTest_; }

signals:
    // The test link was clicked.
    void testClicked();

protected:
    // The description beside the picture.
    QLabel* makeDescription(const char* name);
    // The test link at the bottom, made last so that it lies above the page's frames.
    void makeTestLink();
    // Its caption in the current language.
    void localiseTestLink();

private:
    QLabel* imgPage_;
    QLabel* imgTest_ = nullptr;
    ClickLabel* lblTest_ = nullptr;
};

} // namespace nv::options
