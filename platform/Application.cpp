// SPDX-License-Identifier: MIT
// What the application does the same way on either toolkit: its title, and
// the first form as the owner of every message.
#include "platform/Application.h"

#include "platform/common/MessageGate.h"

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
