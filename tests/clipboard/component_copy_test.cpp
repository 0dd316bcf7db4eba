/*
 * Tests copy_image_to_clipboard against the objects that register_standin_class provides, which
 * record every call as object, member and arguments. The fixture starts OLE and registers the
 * class once per suite, resets the recorded state before each test, and afterwards requires that
 * no reference or object is still live. One test fixes the exact call sequence of a successful
 * copy. A parameterised suite makes each step fail in turn and checks which calls still follow and
 * what the copy returns. Others cover how the image path is written into the document and how
 * com_object owns its reference.
 */
#include "clipboard/component_copy_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "clipboard/automation_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

// OLE on the test thread and the stand-in registered for the document class.
class ComponentCopy : public ::testing::Test {
 protected:
  // The cookie from registration is what CoRevokeClassObject needs at teardown. OLE stays
  // initialised for the whole suite, not per test.
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(register_standin_class(&cookie), S_OK);
  }
  static void TearDownTestSuite() {
    CoRevokeClassObject(cookie);
    OleUninitialize();
  }
  void SetUp() override { standin_reset(); }
  // Runs after every test, each failure case included, so any path that leaves a reference
  // unreleased fails the test that took it.
  void TearDown() override {
    EXPECT_EQ(standin_live_references(), 0);
    EXPECT_EQ(standin_live_objects(), 0);
  }
  static DWORD cookie;
};
DWORD ComponentCopy::cookie = 0;

std::vector<std::string> logged_calls() {
  std::vector<std::string> lines;
  for (const recorded_call& call : standin_calls()) lines.push_back(format_call(call));
  return lines;
}

std::vector<std::string> members_called() {
  std::vector<std::string> names;
  for (const recorded_call& call : standin_calls()) names.push_back(call.object + "." + call.member);
  return names;
}

// Takes the first write call with exactly one argument. The sentinel "<no write>" makes every
// later find fail when no such call happened.
std::wstring written_document() {
  for (const recorded_call& call : standin_calls())
    if (call.member == "write" && call.arguments.size() == 1) return call.arguments[0].text;
  return L"<no write>";
}

TEST_F(ComponentCopy, MakesTheCallsInOrderWithTheirArgumentsAndReleasesEverything) {
  EXPECT_TRUE(copy_image_to_clipboard(L"C:\\run\\7.jpg"));
  // Body is released right after createControlRange, while document, range and element are
  // released only after execCommand, in that order.
  const std::vector<std::string> expected = {
      "document.write 1 BSTR:\"<!DOCTYPE html>\\r\\n<html>\\r\\n<head>\\r\\n"
      "<title>Copy Gif Image</title>\\r\\n</head>\\r\\n\\r\\n<body>\\r\\n"
      "<img src=\"C:\\run\\7.jpg\"  alt=\"\" id=\"img\" />\\r\\n</body>\\r\\n\\r\\n"
      "</html>\\r\\n\"",
      "document.body 2",
      "body.createControlRange 1",
      "body.released 0",
      "document.getElementById 1 BSTR:\"img\"",
      "range.add 1 BYREF DISPATCH:element",
      "range.execCommand 1 I4:0 BOOL:0 BSTR:\"copy\"",
      "document.released 0",
      "range.released 0",
      "element.released 0",
  };
  EXPECT_EQ(logged_calls(), expected);
  EXPECT_EQ(written_document(),
            L"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Copy Gif Image</title>\r\n"
            "</head>\r\n\r\n<body>\r\n"
            "<img src=\"C:\\run\\7.jpg\"  alt=\"\" id=\"img\" />\r\n"
            "</body>\r\n\r\n</html>\r\n");
  // The document text reaches write as a BSTR, and no recorded call passes any named argument.
  EXPECT_EQ(standin_calls().at(0).arguments.at(0).type, VT_BSTR);
  for (const recorded_call& call : standin_calls()) EXPECT_EQ(call.named_arguments, 0u);
}

struct failure_case {
  const char* name;
  void (*arrange)();
  bool result;
  std::vector<std::string> members;
};

class ComponentCopyFailure : public ComponentCopy,
                              public ::testing::WithParamInterface<failure_case> {};

// A failed step never ends the operation early, and nothing stays held.
TEST_P(ComponentCopyFailure, RunsTheRemainingStepsAndReleasesEverything) {
  GetParam().arrange();
  EXPECT_EQ(copy_image_to_clipboard(L"C:\\run\\1.jpg"), GetParam().result);
  EXPECT_EQ(members_called(), GetParam().members);
}

// The full member order of a successful run. Every failure case expects a subsequence of it.
const std::vector<std::string> all_steps = {
    "document.write", "document.body", "body.createControlRange", "body.released",
    "document.getElementById", "range.add", "range.execCommand",
    "document.released", "range.released", "element.released"};

// By these cases the result follows the copy alone. A missing write or a missing element still
// returns true, while a refused creation or run, a missing body or control range, or a failed copy
// returns false.
INSTANTIATE_TEST_SUITE_P(
    Steps, ComponentCopyFailure,
    ::testing::Values(
        failure_case{"ClassUnavailable", [] { standin.refuse_creation = true; }, false, {}},
        failure_case{"RunRefused", [] { standin.refuse_run = true; }, false, {"document.released"}},
        failure_case{"NoWrite", [] { standin.missing_member = "write"; }, true,
                     {all_steps.begin() + 1, all_steps.end()}},
        failure_case{"NoBody", [] { standin.missing_member = "body"; }, false,
                     {"document.write", "document.getElementById", "document.released",
                      "element.released"}},
        failure_case{"NoControlRange", [] { standin.missing_member = "createControlRange"; },
                     false,
                     {"document.write", "document.body", "body.released",
                      "document.getElementById", "document.released", "element.released"}},
        failure_case{"NoElement", [] { standin.missing_member = "getElementById"; }, true,
                     {"document.write", "document.body", "body.createControlRange",
                      "body.released", "range.add", "range.execCommand", "document.released",
                      "range.released"}},
        failure_case{"CopyFails", [] { standin.copy_succeeds = false; }, false, all_steps},
        failure_case{"CopyInvokeFails", [] { standin.exec_command_result = E_FAIL; }, false,
                     all_steps}),
    [](const ::testing::TestParamInfo<failure_case>& info) { return info.param.name; });

// With an empty path the src attribute is empty and the rest of the img element is unchanged.
TEST_F(ComponentCopy, EmptyPathGivesAnEmptySource) {
  copy_image_to_clipboard(L"");
  EXPECT_NE(written_document().find(L"<img src=\"\"  alt=\"\" id=\"img\" />\r\n"), std::wstring::npos);
}

// The path is inserted literally: its bracketed name is not substituted, and it appears only once.
TEST_F(ComponentCopy, PathHoldingThePlaceholderGoesInOnceUnexpanded) {
  copy_image_to_clipboard(L"C:\\[&GifFileName].gif");
  EXPECT_NE(written_document().find(L"<img src=\"C:\\[&GifFileName].gif\"  alt"), std::wstring::npos);
}

// Whatever the system's code page, the document gets the path unit for
// unit: CJK, Hangul, a symbol, an accent, a surrogate pair.
TEST_F(ComponentCopy, APathOutsideTheCodePageReachesTheDocumentUnchanged) {
  // \U0001F600 lies outside the Basic Multilingual Plane, so in a 16-bit wchar_t it becomes a
  // surrogate pair. On failure the document is printed as UTF-8.
  const std::wstring path = L"D:\\照片 한글 ☺ é\\\U0001F600 #1 100%.jpg";
  copy_image_to_clipboard(path);
  EXPECT_NE(written_document().find(L"src=\"" + path + L"\"  alt"), std::wstring::npos)
      << wide_to_utf8(written_document());
}

// first marks where the first copy's calls end. Each half of the log must then be the full step
// list on its own, and two documents must have been created.
TEST_F(ComponentCopy, EachCallUsesAFreshDocumentReleasedBeforeTheNext) {
  copy_image_to_clipboard(L"C:\\1.jpg");
  std::size_t first = standin_calls().size();
  copy_image_to_clipboard(L"C:\\2.jpg");
  EXPECT_EQ(standin_documents_created(), 2);
  std::vector<std::string> members = members_called();
  EXPECT_EQ(std::vector<std::string>(members.begin(), members.begin() + first), all_steps);
  EXPECT_EQ(std::vector<std::string>(members.begin() + first, members.end()), all_steps);
}

// With copying disabled, only a move can hand a reference on, which the next test counts.
static_assert(!std::is_copy_constructible_v<com_object> && !std::is_copy_assignable_v<com_object>,
              "an object variable owns its reference alone");

// An object variable holds one reference; moving hands it on, clearing and
// going out of scope give it back, a failed creation leaves the old object.
TEST_F(ComponentCopy, AnObjectVariableOwnsExactlyOneReference) {
  const std::string clsid = "{25336920-03F9-11CF-8FD0-00AA00686F13}";
  {
    com_object first;
    ASSERT_TRUE(create_object(first, clsid));
    EXPECT_EQ(standin_live_references(), 1);
    com_object second = std::move(first);
    EXPECT_EQ(first.pointer, nullptr);
    EXPECT_EQ(standin_live_references(), 1);
    standin.refuse_creation = true;
    // A refused creation returns false and leaves the object second already held in place.
    EXPECT_FALSE(create_object(second, clsid));
    EXPECT_NE(second.pointer, nullptr);
    standin.refuse_creation = false;
    ASSERT_TRUE(create_object(second, clsid));  // the old one goes, the new one stays
    EXPECT_EQ(standin_live_objects(), 1);
    EXPECT_EQ(standin_live_references(), 1);
    second.clear();
    EXPECT_EQ(standin_live_references(), 0);
    // Creating into the moved-from first makes a new live reference, which the end of the scope
    // must give back for the check after the block to see zero.
    ASSERT_TRUE(create_object(first, clsid));
  }
  EXPECT_EQ(standin_live_references(), 0);
}

}  // namespace
