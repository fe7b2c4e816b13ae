// The About box: the program's icon, title, version and description, and a button that starts
// the system information tool found through the registry.
#pragma once

#include "platform/form.h"
#include "platform/registry.h"

class QLabel;
class QPushButton;

namespace plat {
class PictureBox;
}

class frmAbout : public plat::Form {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Starts the system information tool, or says that it is unavailable.
    void StartSysInfo();
    // Reads the value `SubKeyRef` of key `KeyName` under `KeyRoot` into `KeyVal`; false (and
    // `KeyVal` empty) when the key or value is missing or larger than 1024 bytes. Throws when
    // the value holds no bytes at all.
    bool GetKeyValue(plat::RegKey KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

    plat::PictureBox* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
