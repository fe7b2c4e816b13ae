// Windows as the program's windows expect them: one program-wide instance per window class,
// opened by name, a load step per opening, closing that destroys, and the program ending when
// its last window closes. Every handler runs inside one error boundary.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class QAbstractButton;
class QAction;
class QMenuBar;
class QRadioButton;

namespace plat {

struct WindowStyle {
    bool resizable = false;
    bool closeBox = true;
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool captionOnly =
        false; // title bar with the caption alone; the window manager cannot close it
    bool taskbar = true;
    QIcon icon; // none when null
};

struct Geometry {
    int left, top, width, height; // client area on the screen, in twips
};

class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString& caption, Geometry geometry, WindowStyle style);
    ~Form() override;

    // The client area: the parent of every control, below the menu bar if there is one.
    QWidget* client() const { return client_; }
    // The menu bar, made on first use; it comes on top of the client area's size.
    QMenuBar* menuBar();

    // Enter presses the default button unless another button has the focus; it looks default.
    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* defaultButton() const { return defaultButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Closes the window from code (its own buttons and menus).
    void Unload();

    // A window that may hold work the user has not saved yet stays open when a failure closes
    // the others; the program then goes on until it closes.
    void setKeptOpenOnFailure(bool kept) { keptOpenOnFailure_ = kept; }
    bool keptOpenOnFailure() const { return keptOpenOnFailure_; }

    // Runs once per opening, after construction and before the window shows.
    virtual void Form_Load() {}

protected:
    // Handlers run inside the error boundary.
    template <class F> void onClick(QAbstractButton* button, void (F::*handler)());
    template <class F> void onChosen(QRadioButton* option, void (F::*handler)());
    template <class F> void onTriggered(QAction* item, void (F::*handler)());

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Windows;
    void connectClick(QAbstractButton* button, std::function<void()> handler);
    void connectChosen(QRadioButton* option, std::function<void()> handler);
    void connectTriggered(QAction* item, std::function<void()> handler);
    void placeOnScreen();

    Geometry geometry_;
    WindowStyle style_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    bool closingFromCode_ = false;
    bool keptOpenOnFailure_ = false;
    bool registered_ = false;
    std::type_index key_ = typeid(void);
};

// The registry of open windows.
class Windows {
public:
    // The open window of class F, or null.
    template <class F> static F* Find() { return static_cast<F*>(find(typeid(F))); }

    // Opens window F: an open one only comes forward; a closed one is built, loaded, then shown.
    template <class F> static F& Show() {
        if (F* open = Find<F>()) {
            bringForward(*open);
            return *open;
        }
        auto form = std::make_unique<F>();
        prepare(*form);
        form->Form_Load();
        F& shown = *form.release();
        add(typeid(F), shown);
        return shown;
    }

    static int Count();
    // The open windows, in no particular order.
    static std::vector<Form*> Open();
    // Closes every window without running any handler; the program then ends.
    static void CloseAll();
    // Closes every window but those kept open on failure, without running any handler.
    static void CloseAllButKept();
    // Called when the last window closes; by default it ends the event loop.
    static void SetLastClosedHandler(std::function<void()> handler);

private:
    friend class Form;
    static Form* find(std::type_index key);
    static void prepare(Form& form);
    static void bringForward(Form& form);
    static void add(std::type_index key, Form& form);
    static void remove(Form& form);
};

// Shorthand: plat::Show<frmWizard4>().
template <class F> F& Show() {
    return Windows::Show<F>();
}

// The error boundary: runs `action`; an exception that escapes it is shown in a message box
// and ends the program with a non-zero status. A window kept open on failure stays open, and
// then only the other windows close. A std::runtime_error's text is shown as it is (it is
// written for the user); other failures are named in words of the boundary's own.
void Guard(const std::function<void()>& action) noexcept;

// What ends the program after a failure; by default it closes every window and leaves the
// event loop with `status`. Tests replace it.
void SetEndHandler(std::function<void(int status)> handler);
// The status a failure asked for; 0 while none has happened.
int FailureStatus();
void ResetFailure();

// A modal message box with "OK" only and no icon; an empty title shows the application's name.
void MsgBox(const QString& text, const QString& title = {});
// Replaces the message box, for tests.
void SetMessageBoxHandler(std::function<void(const QString& title, const QString& text)> handler);

template <class F> void Form::onClick(QAbstractButton* button, void (F::*handler)()) {
    connectClick(button, [this, handler] { (static_cast<F*>(this)->*handler)(); });
}
template <class F> void Form::onChosen(QRadioButton* option, void (F::*handler)()) {
    connectChosen(option, [this, handler] { (static_cast<F*>(this)->*handler)(); });
}
template <class F> void Form::onTriggered(QAction* item, void (F::*handler)()) {
    connectTriggered(item, [this, handler] { (static_cast<F*>(this)->*handler)(); });
}

} // namespace plat
