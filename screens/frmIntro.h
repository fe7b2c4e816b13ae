// The launcher: the program's start-up window.
#pragma once

#include "platform/form.h"

class QLabel;
class QPushButton;

// The fields are public because the tables in the .cpp file stand outside the class and name them
// through pointers to members. Each one is null until the constructor has made its control.
class frmIntro : public plat::Form {
    Q_OBJECT
public:
    frmIntro();

    void Form_Load() override;
    void cmdDefault_Click();
    void cmdWizard_Click();
    void cmdClassic_Click();
    void cmdConfig_Click();
    void cmdExit_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdWizard = nullptr;
    QPushButton* cmdClassic = nullptr;
    QPushButton* cmdConfig = nullptr;
    QPushButton* cmdExit = nullptr;
};
