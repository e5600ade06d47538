// Every template can be built into a kit dialog: one child per template control, in the same
// order, of the kit's kind for the template's control kind.

#include <gtest/gtest.h>

#include <string>

#include "kit/control.h"
#include "kit/dialog_frame.h"
#include "kit/script/scripted_platform.h"
#include "support/scripted_test.h"
#include "resources/resources.h"

namespace {

using TemplatesBuildDialogs = ScriptedTest;

TEST_F(TemplatesBuildDialogs, OneChildPerControlInTemplateOrder) {
  for (int id : res::DialogIds()) {
    SCOPED_TRACE(id);
    const kit::DialogTemplate& source = res::Dialog(id);
    kit::DialogFrame dialog(nullptr, source);
    EXPECT_EQ(dialog.TemplateId(), id);
    EXPECT_EQ(dialog.Caption(), source.caption);
    const auto& children = dialog.Children();
    ASSERT_EQ(children.size(), source.controls.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(children[i]->Id(), source.controls[i].id);
      EXPECT_EQ(children[i]->Kind(), kit::KindOf(source.controls[i].kind));
    }
  }
}

}  // namespace
