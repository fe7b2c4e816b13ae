// The windows under a real window manager, on a real X server: wm.sh starts both and runs
// this program on Qt's xcb platform. It reads what the window manager made of each window
// straight from the X server.
#include "support/window_test.h"

#include "levers/frmHelpHow.h"
#include "levers/frmLevers.h"
#include "screens/frmAbout.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmUnknown.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard2.h"
#include "screens/frmWizard3.h"
#include "screens/frmWizard4.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace {

// What each window's style asks of the window manager.
struct Style {
    const char* name;
    // A function rather than a window, so nothing is created until openAll() calls it inside a
    // running test.
    std::function<plat::Form&()> show;
    // When false, the window must carry the skip-taskbar state.
    bool taskbar;
    // When false, the window manager must not offer closing, and the program must also refuse a
    // close request sent to it directly.
    bool closeBox;
    bool resizable;
};

template <class F> std::function<plat::Form&()> Opener() {
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // copy the form instead of referring to it.
    return []() -> plat::Form& { return plat::Show<F>(); };
}

// openAll() keeps this order, and the tests pair forms[i] with Styles[i], so a new window belongs
// here and nowhere else.
const Style Styles[] = {
    {"frmIntro", Opener<frmIntro>(), false, true, false},
    {"frmPelm", Opener<frmPelm>(), true, true, true},
    {"frmUnknown", Opener<frmUnknown>(), false, true, false},
    {"frmWizard1", Opener<frmWizard1>(), true, false, false},
    {"frmWizard2", Opener<frmWizard2>(), true, false, false},
    {"frmWizard3", Opener<frmWizard3>(), true, false, false},
    {"frmWizard4", Opener<frmWizard4>(), true, false, false},
    {"frmAbout", Opener<frmAbout>(), false, true, false},
    {"frmLevers", Opener<frmLevers>(), false, true, false},
    {"frmHelpHow", Opener<frmHelpHow>(), true, true, true},
};

// XCB allocates replies with malloc and leaves freeing to the caller. The deleter is a function
// pointer, so each Reply must be given &std::free when it is built.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* X() {
    // This is Qt's own connection, so it must not be closed here. The interface exists only on the
    // xcb platform, which SetUp() checks before a test body runs.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
}

xcb_atom_t Atom(const char* name) {
    const auto cookie =
        xcb_intern_atom(X(), 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(X(), cookie, nullptr),
                                               &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string AtomName(xcb_atom_t atom) {
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(X(), xcb_get_atom_name(X(), atom), nullptr), &std::free);
    if (!reply) {
        return "?";
    }
    // The name in the reply has no terminating zero, so its length must be passed along.
    return {xcb_get_atom_name_name(reply.get()),
            static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
}

// A 32-bit property as a list; empty when the window lacks it.
std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) {
    // Reads from offset 0 without deleting the property, and at most 64 units of four bytes, so a
    // longer list would be cut after 64 values.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            X(), xcb_get_property(X(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr),
        &std::free);
    // A property that the window lacks comes back with format 0, so this covers it along with
    // failed requests and other widths.
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<std::string> AtomNames(xcb_window_t window, const char* name) {
    std::vector<std::string> names;
    for (std::uint32_t atom : Property(window, name)) {
        names.push_back(AtomName(atom));
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

xcb_window_t Id(const QWidget& window) {
    // winId() creates the native window if the widget has none yet. The id is that of the
    // program's own window, not of the frame the window manager puts round it.
    return static_cast<xcb_window_t>(window.winId());
}

// Viewable: mapped, and so are the window manager's frame and every other ancestor.
bool Viewable(xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(X(), xcb_get_window_attributes(X(), window), nullptr),
        &std::free);
    // A window that has already been destroyed yields no reply and so counts as not viewable.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Runs the event loop until `done` holds or `ms` have passed; returns `done()`.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    // The condition comes first, so one that already holds costs no wait. It is called again and
    // again, and once more after the loop, so it must be free of side effects.
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Lets the window manager act on what it was sent, then lets Qt see the result.
void Settle(int ms = 300) {
    // The condition never holds, so the full time passes while events are still handled.
    WaitFor([] { return false; }, ms);
}

void SendClientMessage(xcb_window_t to, xcb_window_t about, const char* type,
                       std::array<std::uint32_t, 5> data, std::uint32_t mask) {
    // `to` decides who receives the event, while `about` names the window it concerns; the two
    // differ when the window manager is asked through the root window.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = Atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(X(), 0, to, mask, reinterpret_cast<const char*>(&event));
    // XCB buffers requests, so without the flush the event could stay in this process during the
    // wait that follows.
    xcb_flush(X());
}

// A request to close sent straight to the program, past the window manager.
void SendDeleteWindow(xcb_window_t window) {
    // With an empty event mask the X server delivers the event to the client that created the
    // window, which is this program.
    SendClientMessage(window, window, "WM_PROTOCOLS",
                      {Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0, 0, 0},
                      XCB_EVENT_MASK_NO_EVENT);
}

// Asks the window manager to close the window, as its close box does.
void AskWindowManagerToClose(xcb_window_t window) {
    // The root window with the substructure masks is where a window manager listens for such
    // requests. The 2 marks the request as coming from a pager, that is, from a direct user
    // action.
    SendClientMessage(Root(), window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2, 0, 0, 0},
                      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

class RealWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so the X11 helpers are not
        // reached on another platform.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through wm.sh";
    }

    // Opens every window and waits until the window manager has shown each one.
    std::vector<plat::Form*> openAll() {
        std::vector<plat::Form*> forms;
        for (const Style& style : Styles) {
            forms.push_back(&style.show());
        }
        // Asks the X server rather than Qt, which calls a window visible before the window manager
        // has mapped it.
        EXPECT_TRUE(WaitFor([&] {
            return std::all_of(forms.begin(), forms.end(),
                               [](plat::Form* form) { return Viewable(Id(*form)); });
        })) << "not every window came up";
        // The window manager may still be writing its properties after mapping, and the tests read
        // those next.
        Settle();
        return forms;
    }
};

TEST_F(RealWindowTest, EveryWindowIsOrdinaryAndAsksOnlyWhatItsStyleSays) {
    const std::vector<plat::Form*> forms = openAll();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const Style& style = Styles[i];
        SCOPED_TRACE(style.name);
        const xcb_window_t id = Id(*forms[i]);
        // Compares the whole list, so a second, fallback type would fail too.
        EXPECT_EQ(AtomNames(id, "_NET_WM_WINDOW_TYPE"),
                  std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
        EXPECT_TRUE(Property(id, "WM_TRANSIENT_FOR").empty()) << "no owner";
        // The two are opposites: frmIntro has taskbar false and must have the state, frmPelm has
        // it true and must not.
        EXPECT_EQ(Has(AtomNames(id, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"),
                  !style.taskbar);
        // What the window manager lets the user do with the window.
        const std::vector<std::string> actions = AtomNames(id, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_EQ(Has(actions, "_NET_WM_ACTION_CLOSE"), style.closeBox);
        EXPECT_EQ(Has(actions, "_NET_WM_ACTION_RESIZE"), style.resizable);
    }
}

TEST_F(RealWindowTest, EveryWindowStaysMappedWhileAnotherApplicationIsActive) {
    const std::vector<plat::Form*> forms = openAll();
    QProcess other;
    // Runs on every way out, including the early return of a failed ASSERT, so the other program
    // does not stay on the display for later tests.
    auto stop = qScopeGuard([&] {
        other.kill();
        other.waitForFinished();
    });
    // The window is asked to cover x 1000 to 1240 and y 900 to 980, so the click at 1100, 930
    // below lands inside it.
    other.start("xmessage", {"-geometry", "240x80+1000+900", "another application"});
    ASSERT_TRUE(other.waitForStarted()) << "xmessage did not start";
    const xcb_window_t active = Property(Root(), "_NET_ACTIVE_WINDOW").at(0);
    // A user's click into the other application's window.
    QProcess::execute("xdotool", {"mousemove", "1100", "930", "click", "1"});
    // A change of active window is not enough, since it could pass between this program's own
    // windows; the new one must be none of them.
    const bool switched = WaitFor([&] {
        const auto now = Property(Root(), "_NET_ACTIVE_WINDOW");
        return !now.empty() && now[0] != active &&
               std::none_of(forms.begin(), forms.end(),
                            [&](plat::Form* form) { return Id(*form) == now[0]; });
    });
    ASSERT_TRUE(switched) << "the click did not activate the other application";
    // Gives a window that hides itself on losing activation the time to do so before the check.
    Settle(500);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_TRUE(Viewable(Id(*forms[i]))) << Styles[i].name << " was hidden";
    }
}

TEST_F(RealWindowTest, WizardPagesRefuseToCloseTheOthersCloseRunningNoCode) {
    const std::vector<plat::Form*> forms = openAll();
    const std::string levers = leverFileText();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const xcb_window_t id = Id(*forms[i]);
        AskWindowManagerToClose(id);
        if (!Styles[i].closeBox) {
            // The window manager may hold back a request for a window without a close box. Sending
            // the message directly makes the program itself do the refusing.
            SendDeleteWindow(id); // past the window manager
        }
    }
    Settle(1000);
    settle();
    const std::vector<plat::Form*> open = plat::Windows::Open();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // A closed form may already be destroyed, so its pointer is only compared here, and is
        // used further down only once it is found among the open ones.
        const bool stillOpen = std::find(open.begin(), open.end(), forms[i]) != open.end();
        EXPECT_EQ(stillOpen, !Styles[i].closeBox) << Styles[i].name;
        if (stillOpen) {
            EXPECT_TRUE(Viewable(Id(*forms[i]))) << Styles[i].name;
        }
    }
    EXPECT_EQ(leverFileText(), levers) << "closing the Define Levers window saves nothing";
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lastClosedCount, 0);
}

TEST_F(RealWindowTest, OnlyResizableWindowsTakeANewSize) {
    const std::vector<plat::Form*> forms = openAll();
    std::vector<QSize> before;
    for (plat::Form* form : forms) {
        before.push_back(form->size());
        // A pager's request to the window manager for a size 100 x 60 pixels larger.
        const std::uint32_t widthAndHeight = (1u << 10) | (1u << 11), fromPager = 2u << 12;
        // Bits 10 and 11 say that width and height are given, and 2 in the bits from 12 up names a
        // pager: 1024 + 2048 + 8192 = 11264. The bits for x and y are unset, so the two zeros
        // after the flags do not move the window.
        SendClientMessage(
            Root(), Id(*form), "_NET_MOVERESIZE_WINDOW",
            {widthAndHeight | fromPager, 0, 0, static_cast<std::uint32_t>(form->width() + 100),
             static_cast<std::uint32_t>(form->height() + 60)},
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    }
    Settle(1000);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // A window that is not resizable must keep its exact old size, not merely end up smaller
        // than asked.
        const QSize grown = before[i] + QSize(100, 60);
        EXPECT_EQ(forms[i]->size(), Styles[i].resizable ? grown : before[i]) << Styles[i].name;
    }
}

} // namespace
