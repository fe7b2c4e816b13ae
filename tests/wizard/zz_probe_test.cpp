/*
 * Prints the tab order, focus widget and active state of wizard pages to standard output, before
 * and after a change to page 1's tab order.
 */
#include "wizard_test.h"
#include <iostream>
namespace {
void Chain(QWidget* page) {
    QWidget* w = page;
    // The focus chain is a ring, so the walk ends on returning to the page; 60 steps bound the
    // output on a longer chain.
    for (int i = 0; i < 60; ++i) {
        w = w->nextInFocusChain();
        if (w == page) break;
        std::cout << w->objectName().toStdString() << " ";
    }
    std::cout << "\nfocus: " << (page->focusWidget() ? page->focusWidget()->objectName().toStdString() : "none")
              << " active " << page->isActiveWindow() << "\n";
}
TEST_F(WizardTest, Probe) {
    frmWizard1* one = openWizard();
    Chain(one);
    QWidget::setTabOrder(one->optSEG, one->cmdCancel);
    Chain(one);
    std::cout << one->optSEG->focusPolicy() << " " << one->cmdCancel->focusPolicy() << (one->optSEG->window() == one->cmdCancel->window()) << "\n";
    next(one);
    Chain(open<frmWizard2>());
    click(open<frmWizard2>()->cmdCancel); settle();
    frmWizard3* three = toPage3("BBBBB");
    Chain(three);
}
}
