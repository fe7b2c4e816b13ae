/*
 * Shows the program's details and, on request, starts the system information tool. The constructor
 * builds the labels and buttons from static tables, and Form_Load later fills in the version. A
 * click on the information button runs StartSysInfo, which asks GetKeyValue for up to two registry
 * entries and hands the resulting path to StartProgram. Failures along that path, returned or
 * thrown, end in one message box, so the click handler lets none of them out.
 */
#include "screens/frmAbout.h"

#include "platform/controls.h"
#include "platform/pictures/pictures.h"
#include "platform/system.h"
#include "platform/version.h"

#include <QPushButton>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

using plat::Ctl;

// `black` forces black text; a row with false keeps the colour the label was made with.
struct Text {
    Ctl row;
    QLabel* frmAbout::*control;
    bool black;
};

const Text Texts[] = {
    {{"lblTitle", "Pelm Lever Utility", 1050, 240, 3885, 480, plat::SansSerif12},
     &frmAbout::lblTitle,
     true},
    {{"lblVersion", "Version", 1050, 780, 3885, 225}, &frmAbout::lblVersion, false},
    {{"lblDescription",
      "This utility will calculate the moves required to raise the Pelm platform in Galdrun 37. "
      "The user inputs the different values of each lever (as each server has slightly "
      "different lever values) and this program will tell the user the lever pulls required to "
      "raise the Pelm entry platform for any initial condition of the pillars.",
      1050, 1125, 3885, 1170},
     &frmAbout::lblDescription,
     true},
};

// Pairs each button with its member and its handler, so the constructor creates, stores and
// connects it in one pass.
struct Button {
    Ctl row;
    QPushButton* frmAbout::*control;
    void (frmAbout::*handler)();
};

const Button Buttons[] = {
    {{"cmdOK", "OK", 4245, 2760, 1260, 345}, &frmAbout::cmdOK, &frmAbout::cmdOK_Click},
    {{"cmdSysInfo", "&System Info...", 4260, 3240, 1245, 345},
     &frmAbout::cmdSysInfo,
     &frmAbout::cmdSysInfo_Click},
};

// The first key and value give the program's full path. The second pair gives only its directory,
// to which SysInfoProgram is added, with its own leading backslash.
constexpr const char* SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* SysInfoValue = "PATH";
constexpr const char* LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* LocationValue = "MSINFO";
constexpr const char* SysInfoProgram = "\\MSINFO32.EXE";
constexpr std::uint32_t BufferSize = 1024;

// An open registry key, closed when it goes out of scope.
struct OpenKey {
    explicit OpenKey(plat::RegKey key) : handle(key) {}
    // A copy would close the same handle a second time.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() { plat::RegCloseKey(handle); }
    const plat::RegKey handle;
};

} // namespace

frmAbout::frmAbout()
    : plat::Form("About Pelm Lever Utility", {2340, 1935, 5730, 3735},
                 {.taskbar = false, .icon = plat::pictures::wrenchIcon()}) {
    picIcon =
        new plat::PictureBox(client(), "picIcon", 240, 240, 540, 540,
                             plat::System(plat::SysColor::ButtonFace), plat::pictures::wrench32());
    picIcon->autoSize();
    for (const Text& t : Texts) {
        QLabel* label = plat::MakeLabel(client(), t.row);
        if (t.black) {
            plat::SetTextColor(label, Qt::black);
        }
        this->*t.control = label;
    }
    // An etched rule: the grey line with the white one just below it.
    new plat::Line(client(), "Line1_1", 90, 2445, 5654, 2445, QColor(0x80, 0x80, 0x80), 1);
    new plat::Line(client(), "Line1_0", 105, 2460, 5654, 2460, Qt::white, 2);
    for (const Button& b : Buttons) {
        this->*b.control = plat::MakeButton(client(), b.row);
        onClick(this->*b.control, b.handler);
    }
    // OK takes both roles, since closing is the only outcome of this box. This must follow the
    // loop, which is where cmdOK gets its value.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    cmdOK->setFocus();
}

// Replaces the bare "Version" from the table, giving for example "Version 1.2.3" for the numbers
// 1, 2 and 3.
void frmAbout::Form_Load() {
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(plat::version::Major)
                            .arg(plat::version::Minor)
                            .arg(plat::version::Revision));
}

void frmAbout::cmdOK_Click() {
    Unload();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    try {
        QString path;
        // False means only that this entry is missing or too large, and the second one is tried.
        // An exception, from an empty value or a failed start, skips the second entry and goes to
        // the message.
        if (GetKeyValue(plat::HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue, path)) {
            plat::StartProgram(path);
            return;
        }
        // The order matters: `path` holds the directory only once GetKeyValue has returned true.
        // The backslashes are turned into "/" inside FileExists and StartProgram.
        if (GetKeyValue(plat::HKEY_LOCAL_MACHINE, LocationKey, LocationValue, path) &&
            plat::FileExists(path + SysInfoProgram)) {
            plat::StartProgram(path + SysInfoProgram);
            return;
        }
    } catch (...) {
        // Every failure on the way ends in the one message below.
    }
    plat::MsgBox("System Information Is Unavailable At This Time");
}

bool frmAbout::GetKeyValue(plat::RegKey KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) {
    plat::RegKey handle = 0;
    // The temporary byte array lives until the end of the full expression, so its pointer stays
    // valid throughout the call.
    if (plat::RegOpenKeyExA(KeyRoot, KeyName.toLocal8Bit().constData(), 0, plat::RegRead,
                            &handle) != plat::RegOk) {
        KeyVal.clear();
        return false;
    }
    // Created only after a successful open; from here on the handle is closed on every way out,
    // including the throws below.
    const OpenKey key{handle};
    std::array<std::uint8_t, BufferSize> buffer{};
    // In: the room in the buffer. Out: the value's real size. A value of 1025 bytes is refused by
    // the query and ends as false, while one of exactly 1024 still fits.
    std::uint32_t size = BufferSize;
    std::uint32_t type = 0;
    if (plat::RegQueryValueExA(key.handle, SubKeyRef.toLocal8Bit().constData(), nullptr, &type,
                               buffer.data(), &size) != plat::RegOk) {
        KeyVal.clear();
        return false;
    }
    // Must come before the next test: with size 0, size - 1 would wrap round to 4294967295 and
    // index far outside the buffer.
    if (size == 0) {
        throw std::runtime_error("The registry value \"" + SubKeyRef.toStdString() + "\" of \"" +
                                 KeyName.toStdString() + "\" is empty.");
    }
    // Drops one zero byte at most, so text stored without a terminator stays whole. For a number
    // the last byte is the most significant, and dropping a zero there does not change its value.
    if (buffer[size - 1] == 0) {
        --size; // the text's terminating NUL
    }
    if (type == plat::RegText) {
        KeyVal = QString::fromLocal8Bit(reinterpret_cast<const char*>(buffer.data()), size);
    } else if (type == plat::RegNumber32) {
        // Eight bytes are all that the 64-bit accumulator can hold; more would shift the upper
        // ones out.
        if (size > sizeof(std::uint64_t)) {
            throw std::runtime_error("The registry value \"" + SubKeyRef.toStdString() +
                                     "\" is too long for a number.");
        }
        std::uint64_t number = 0;
        // Reads the bytes as little-endian, from the last to the first. The bytes 2C 01 00 00 lose
        // one zero above, and the loop then goes through 0, 1 and 0x12C, so KeyVal becomes "300".
        for (std::uint32_t i = size; i > 0; --i) {
            number = number << 8 | buffer[i - 1];
        }
        KeyVal = QString::number(number);
    }
    return true;
}
