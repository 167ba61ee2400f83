/*
 * Declares the about box, which fills in its version on opening.
 */
#pragma once

#include "platform/win/Dialog.h"

class CDlgAbout : public CDialog {
public:
    CDlgAbout();

private:
    void OnInitDialog() override;
};
