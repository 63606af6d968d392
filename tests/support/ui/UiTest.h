#pragma once
// The fixture of form-model tests: a fresh application with the scripted user installed.
// TearDown frees the application's forms while the user still answers, so a form whose destroy
// handler shows something is still checked against the script.

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "tests/support/ui/ScriptedUser.h"

namespace ui::testing {

class UiTest : public ::testing::Test {
  protected:
    void TearDown() override { app.destroyComponents(); }

    Application app;
    ScriptedUser user{app};
};

}  // namespace ui::testing
