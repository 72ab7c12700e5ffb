/*
 * Checks text editing in an InputField and the UTF-8 helpers. The fixture builds a field holding
 * "Ali" with a limit of 5; tests tap it to start editing, feed text or keys, and read the text,
 * the label and the recorded callbacks. The Utf8 tests need no fixture and call the helpers on
 * plain strings.
 */
#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/utf8.hpp"
#include "ui_fixture.hpp"

using namespace platform;

namespace {

struct UiInputField : UiFixture {
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> ends;
  int changes = 0;

  void SetUp() override {
    // The base set-up must run first, since the elements below are placed on what it prepares.
    UiFixture::SetUp();
    GameObject& o = element("Name", {640, 500}, {300, 50});
    field = &o.add_component<InputField>();
    GameObject& t = engine.create_object("Text", &o.transform());
    t.add_component<RectTransform>().stretch();
    label = &t.add_component<Text>();
    field->text_component = label;
    field->character_limit = 5;
    // Set without notifying, so changes counts only what the tests do.
    field->set_text_without_notify("Ali");
    field->on_end_edit.add_listener([this](const std::string& s) { ends.push_back(s); });
    field->on_value_changed.add_listener([this](const std::string&) { ++changes; });
  }
  void type(const std::string& s) {
    engine.input().feed_text(s);
    frame();
  }
};

TEST_F(UiInputField, TypesChineseDeletesByCharacterAndEndsOnReturn) {
  type("x");
  EXPECT_EQ(field->text(), "Ali") << "no typing before the field is tapped";
  tap({640, 500});
  ASSERT_TRUE(field->is_editing());
  EXPECT_TRUE(events->wants_text_input());
  // Three letters plus two of these characters reach the limit of 5, so the last two are cut.
  type("你好吗呀");  // cut at the 5-character limit
  EXPECT_EQ(field->text(), "Ali你好");
  EXPECT_EQ(label->text, "Ali你好");
  key("Backspace");
  EXPECT_EQ(field->text(), "Ali你");
  key("Tab");  // keys other than typing do not move focus while editing
  EXPECT_TRUE(field->is_editing());
  key("Return");
  EXPECT_FALSE(field->is_editing());
  EXPECT_FALSE(events->wants_text_input());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ali你"}));
  // One change for the typed text and one for Backspace; Return adds none.
  EXPECT_EQ(changes, 2);
  type("z");
  EXPECT_EQ(field->text(), "Ali你");
}

TEST_F(UiInputField, EditEndsWhenAFingerPressesElsewhereOrTheFieldHides) {
  tap({640, 500});
  tap({640, 505});  // on the field again: still editing
  EXPECT_TRUE(field->is_editing());
  tap({100, 100});
  EXPECT_EQ(ends, (std::vector<std::string>{"Ali"}));
  tap({640, 500});
  // Hiding must end the edit at once: the expectations run with no frame in between.
  field->game_object().set_active(false);
  EXPECT_EQ(ends, (std::vector<std::string>{"Ali", "Ali"}));
  EXPECT_EQ(events->editing(), nullptr);
}

TEST(Utf8, CutsAndCleansByCodePoint) {
  std::string s = "añ你😀";
  EXPECT_EQ(utf8::code_point_count(s), 4u);
  // The four characters take 1, 2, 3 and 4 bytes, so a count in bytes would fail here.
  utf8::truncate(s, 3);
  EXPECT_EQ(s, "añ你");
  utf8::pop_back(s);
  utf8::pop_back(s);
  EXPECT_EQ(s, "a");
  // The byte c3 opens a two-byte sequence that "(" cannot continue, so only c3 is dropped and "("
  // stays.
  EXPECT_EQ(utf8::sanitize("a\x01\n\xff\xc3(b\xe4\xbd\xa0\x7f"), "a(b你");
  EXPECT_EQ(utf8::sanitize("\xed\xa0\x80\xc0\xaf"), "") << "surrogates and overlong forms are dropped";
}

TEST(Utf8, DecodesForDrawingWithAReplacementPerBadByte) {
  EXPECT_EQ(utf8::decode("añ你😀"), U"añ你😀");
  EXPECT_EQ(utf8::decode("a\xff\xc3(\xe4\xbd"), U"a\uFFFD\uFFFD(\uFFFD\uFFFD") << "a stray byte, a cut sequence";
  EXPECT_EQ(utf8::decode("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate";
  EXPECT_EQ(utf8::decode("\xf4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD") << "past U+10FFFF";
}

}  // namespace
