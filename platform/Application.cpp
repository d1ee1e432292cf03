// SPDX-License-Identifier: MIT
// What the application does the same way on either toolkit: its title, and
// the first form as the owner of every message.
#include "platform/Application.h"

#include "platform/common/ApplicationPeer.h"
#include "platform/common/MessageGate.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv, const StartTexts& texts)
{
    Application = this;
    // Nothing given after the program's name changes it: the toolkit, which
    // would take its own options from there (a window title, a style
    // sheet), sees the name alone.
    argv_[0] = argc > 0 ? argv[0] : nullptr;
    argc_ = argv_[0] ? 1 : 0;
    toolkit_.reset(ApplicationPeer::Start(argc_, argv_, texts));
}

TApplication::~TApplication()
{
    forms_.clear();
    toolkit_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    ApplicationPeer::Initialize(toolkit_.get());
}

int TApplication::Run()
{
    if (TForm* form = MainForm()) {
        ApplicationPeer::MainFormShowing(*form);
        form->Show();
    }
    return ApplicationPeer::Loop(toolkit_.get());
}

String TApplication::Title() const
{
    return MessageGate::ProgramTitle();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (forms_.empty())
        MessageGate::SetOwner(form->Widget());
    forms_.push_back(std::move(form));
}
