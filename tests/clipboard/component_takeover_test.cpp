#include "clipboard/component_takeover_win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/component_copy_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/runtime_win32.h"
#include "tests/support/html_document_standin.h"
#include "tests/support/standin_picture_copy_win32.h"

namespace {

// Every read the program reports through its listener, in the order heard; tests clear it so that
// only the reads they provoke remain.
std::vector<clipboard_read> reads;
void note_read(const clipboard_read& read) { reads.push_back(read); }

// One format as a reader in another process wrote it: its clipboard name, the TYMED medium it
// arrived in, and its raw bytes.
struct read_format {
  std::string name;
  unsigned long medium = 0;
  std::vector<std::uint8_t> bytes;
};

// ran is true only when the reader ended within the wait and its output parsed; process is the
// reader's own process id, as it printed it.
struct reader_result {
  bool ran = false;
  DWORD exit_code = 0;
  std::uint32_t process = 0;
  std::vector<read_format> formats;
};

// Answers this thread's messages (OLE's clipboard window renders here, a
// reader's calls through COM arrive here) until the process ends.
bool answer_until_ended(HANDLE process) {
  // Twenty seconds from now; the signed difference below stays right even when the tick count
  // wraps past zero.
  DWORD deadline = GetTickCount() + 20000;
  while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return false;
    // Wakes within 100 ms or as soon as a message arrives, so a reader blocked on this thread's
    // rendering or COM replies is answered promptly.
    MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

void answer_messages_for(DWORD milliseconds) {
  // Pumps for roughly the given milliseconds, waking every 5 ms to dispatch whatever has arrived.
  DWORD end = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT) != WAIT_FAILED &&
           static_cast<LONG>(GetTickCount() - end) < 0);
}

std::wstring beside_this_program(const wchar_t* name) {
  std::wstring path = module_file_path();
  // Keeps everything up to and including the last slash of this program's path, so the name lands
  // in the same folder.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// A program beside this test (clipboard_reader by default) with the
// arguments; not waited for.
PROCESS_INFORMATION start_reader(const std::wstring& arguments, const wchar_t* program = L"clipboard_reader.exe") {
  // The program path is quoted so that a folder with spaces stays one argument; the caller's
  // arguments follow after a space.
  std::wstring command = L"\"" + beside_this_program(program) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // On failure an all-null PROCESS_INFORMATION comes back, which callers detect through its null
  // hProcess.
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return PROCESS_INFORMATION{};
  return process;
}

// The output starts with a "pid N" line, then one record per format: a header line "name medium
// size", exactly size raw bytes, and one separator byte.
bool parse_reader_output(const std::string& text, reader_result& result) {
  std::size_t at = 0;
  unsigned long process = 0;
  if (std::sscanf(text.c_str(), "pid %lu", &process) != 1) return false;
  result.process = process;
  at = text.find('\n') + 1;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    std::string line = text.substr(at, end - at);
    // Names can contain spaces ("HTML Format"), so the two numbers are found from the right. For
    // "HTML Format 1 120", last is the space before 120 and middle the space before 1, which gives
    // the name "HTML Format", medium 1 and size 120.
    std::size_t last = line.rfind(' '), middle = line.rfind(' ', last - 1);
    read_format format;
    format.name = line.substr(0, middle);
    format.medium = std::stoul(line.substr(middle + 1, last - middle - 1));
    std::size_t size = std::stoul(line.substr(last + 1));
    // The bytes are taken straight after the header's newline, so binary data containing newlines
    // is read intact.
    format.bytes.assign(text.begin() + end + 1, text.begin() + end + 1 + size);
    result.formats.push_back(format);
    // Skips the header's newline, the size bytes and the separator; with size 120, the next record
    // starts 122 bytes after end.
    at = end + 1 + size + 1;
  }
  return true;
}

// Every format as another process reads it: "plain", "plain --no-window",
// "ole" or "marks"; or what another program writes the same way.
reader_result read_in_another_process(const std::wstring& how, const wchar_t* program = L"clipboard_reader.exe") {
  reader_result result;
  wchar_t folder[MAX_PATH], file[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // A unique name in the temp folder, with the file created, for the reader to write its output
  // into.
  GetTempFileNameW(folder, L"qqr", 0, file);
  std::wstring mode = how.substr(0, how.find(L' '));
  // Everything after the mode keeps its leading space. "plain --no-window" gives mode "plain" and
  // rest " --no-window", so the command becomes the program, then plain, then the quoted temp
  // file, then --no-window.
  std::wstring rest = how.find(L' ') == std::wstring::npos ? L"" : how.substr(how.find(L' '));
  PROCESS_INFORMATION process = start_reader(mode + L" \"" + file + L"\"" + rest, program);
  if (!process.hProcess) return result;
  // This thread must pump messages until the reader exits, because the reader's requests for
  // delayed or OLE data are served here.
  result.ran = answer_until_ended(process.hProcess);
  GetExitCodeProcess(process.hProcess, &result.exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::string text;
  // The file is read in binary mode so that no byte of the format data is changed on the way in.
  if (FILE* out = _wfopen(file, L"rb")) {
    char block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, out)) > 0;) text.append(block, got);
    std::fclose(out);
  }
  DeleteFileW(file);
  // Output that is empty or unparsable marks the run as failed even when the reader exited in
  // time.
  result.ran = result.ran && parse_reader_output(text, result);
  return result;
}

const read_format* find_format(const reader_result& result, const std::string& name) {
  for (const read_format& format : result.formats)
    if (format.name == name) return &format;
  return nullptr;
}

std::vector<std::string> names_of(const reader_result& result) {
  std::vector<std::string> names;
  for (const read_format& format : result.formats) names.push_back(format.name);
  return names;
}

// What tells a copy's reader its object and the tools to skip it, which
// the program's copy brings of its own, apart.
bool is_object_or_mark(const std::string& name) {
  for (const char* other : {"DataObject", "Ole Private Data", "Wine Marshalled DataObject",
                            "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard", "Clipboard Viewer Ignore",
                            "ExcludeClipboardContentFromMonitorProcessing"})
    if (name == other) return true;
  return false;
}

// Keeps the picture formats in their read order, so that same_formats also checks order.
std::vector<read_format> picture_formats_of(const reader_result& result) {
  std::vector<read_format> formats;
  for (const read_format& format : result.formats)
    if (!is_object_or_mark(format.name)) formats.push_back(format);
  return formats;
}

// Compares names and bytes pairwise; media are left out, since the same format may arrive in a
// different medium before and after the take-over.
bool same_formats(const std::vector<read_format>& a, const std::vector<read_format>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].bytes != b[i].bytes) return false;
  return true;
}

// Only Wine's ntdll exports wine_get_version, so finding it tells the test it runs under Wine.
bool running_under_wine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A small picture whose every pixel differs, so that any byte moved shows.
bgra_picture small_picture() {
  bgra_picture picture;
  picture.width = 7;
  picture.height = 5;
  // 35 pixels of 4 BGRA bytes each; for i from 0 to 34, the blue, green and red values all stay
  // within a byte and each pixel differs from every other.
  for (std::uint32_t i = 0; i < picture.width * picture.height; ++i)
    picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(200 - i),
                                                 static_cast<std::uint8_t>(i * 3 + 1), 255});
  return picture;
}

void empty_clipboard() {
  // Drops any OLE data object first, then empties the plain clipboard if it could be opened, so
  // that each test starts from nothing.
  OleSetClipboard(nullptr);
  clipboard_open clipboard;
  if (clipboard.is_open()) EmptyClipboard();
}

// OLE on the test thread, the stand-in registered for the document class,
// its copy the picture itself.
class StandinCopy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(register_standin_class(&cookie), S_OK);
    set_clipboard_read_listener(note_read);
  }
  static void TearDownTestSuite() {
    set_clipboard_read_listener(nullptr);
    CoRevokeClassObject(cookie);
    OleUninitialize();
  }
  // Each test leaves the clipboard empty, so no copy carries over into the next test.
  void TearDown() override { empty_clipboard(); }

  // The stand-in's copy, put as how says, through the program's own
  // component copy.
  void copy_picture(standin_picture_copy how, standin_broken_format broken = standin_broken_format::none,
                    bool every_medium = false) {
    empty_clipboard();
    standin_reset();
    standin.picture_copy = how;
    standin.broken_format = broken;
    standin.copy_every_medium = every_medium;
    standin.picture = small_picture();
    ASSERT_TRUE(copy_image_to_clipboard(L"C:\\pictures\\7.jpg"));
    ASSERT_TRUE(standin_picture_copy_on_clipboard());
    // Plain copies carry HTML, DIB, PNG and EMF; every_medium adds a GDI bitmap, a metafile
    // picture and a storage, making seven.
    ASSERT_EQ(standin_picture_copy_made().size(), every_medium ? 7u : 4u);
    // The reads heard while copying are dropped, so only the reads a test provokes are checked.
    reads.clear();
  }

  static DWORD cookie;
};
DWORD StandinCopy::cookie = 0;

// Through OLE or the plain clipboard.
class ComponentTakeover : public StandinCopy, public ::testing::WithParamInterface<standin_picture_copy> {
 protected:
  // Runs each test once per value of standin_picture_copy from the instantiation below.
  void copy_picture() { StandinCopy::copy_picture(GetParam()); }
};

// The stand-in's own formats, as it made them.
void expect_made_formats(const reader_result& result) {
  for (const standin_made_format& made : standin_picture_copy_made()) {
    const read_format* read = find_format(result, made.name);
    ASSERT_NE(read, nullptr) << made.name;
    EXPECT_EQ(read->bytes, made.bytes) << made.name;
  }
}

TEST_P(ComponentTakeover, AReaderInAnotherProcessGetsEveryFormatAsTheComponentMadeIt) {
  copy_picture();
  reader_result before = read_in_another_process(L"plain");
  ASSERT_TRUE(before.ran);
  takeover_result taken = take_over_component_copy();
  ASSERT_EQ(taken.failure, takeover_failure::none);
  EXPECT_NE(taken.offer, 0u);
  EXPECT_FALSE(standin_picture_copy_on_clipboard());
  EXPECT_TRUE(taken_over_copy_on_clipboard());
  // The take-over's own reads are dropped, so every read checked below comes from the second
  // reader.
  reads.clear();

  reader_result after = read_in_another_process(L"plain");
  ASSERT_TRUE(after.ran);
  EXPECT_EQ(after.exit_code, 0u);
  expect_made_formats(after);
  // The formats the system makes of them too, in the same order.
  EXPECT_TRUE(same_formats(picture_formats_of(before), picture_formats_of(after)))
      << ::testing::PrintToString(names_of(before)) << " then " << ::testing::PrintToString(names_of(after));

  // Each heard: this copy, the reader's process, data put.
  ASSERT_FALSE(reads.empty());
  // Every read heard must name this offer, the reader's process, and data that was delivered.
  for (const clipboard_read& read : reads) {
    EXPECT_EQ(read.offer, taken.offer);
    EXPECT_EQ(read.reader_process, after.process);
    EXPECT_TRUE(read.delivered);
  }
}

TEST_P(ComponentTakeover, AReaderThroughOleInAnotherProcessGetsTheFormatsAndIsHeard) {
  copy_picture();
  takeover_result taken = take_over_component_copy();
  ASSERT_EQ(taken.failure, takeover_failure::none);
  reads.clear();

  reader_result read = read_in_another_process(L"ole");
  ASSERT_TRUE(read.ran);
  EXPECT_EQ(read.exit_code, 0u);
  expect_made_formats(read);
  ASSERT_FALSE(reads.empty());
  // Wine tells no caller of a call through COM: the reader is unknown there.
  const std::uint32_t reader = running_under_wine() ? 0 : read.process;
  for (const clipboard_read& heard : reads) {
    EXPECT_EQ(heard.offer, taken.offer);
    EXPECT_EQ(heard.reader_process, reader);
    EXPECT_TRUE(heard.delivered);
  }
}

// The data object lists the component's formats in its order, in the
// media it offered them in, then the marks.
TEST_P(ComponentTakeover, OffersTheComponentsFormatsInItsOrderThenTheMarks) {
  copy_picture();
  ASSERT_EQ(take_over_component_copy().failure, takeover_failure::none);
  reader_result read = read_in_another_process(L"ole");
  ASSERT_TRUE(read.ran);
  std::vector<std::string> expected;
  std::vector<unsigned long> media;
  if (GetParam() == standin_picture_copy::ole) {
    expected = {"HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE"};
    media = {TYMED_HGLOBAL, TYMED_HGLOBAL, TYMED_ISTREAM, TYMED_ENHMF};
  } else {
    // Not what the system makes of them (CF_METAFILEPICT, CF_BITMAP,
    // CF_DIBV5): it makes them again of the program's copy.
    expected = {"HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE"};
    media = {TYMED_HGLOBAL, TYMED_HGLOBAL, TYMED_HGLOBAL, TYMED_ENHMF};
  }
  // The four marks always follow the component's formats, each as global memory.
  for (const char* mark : {"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard", "Clipboard Viewer Ignore",
                           "ExcludeClipboardContentFromMonitorProcessing"}) {
    expected.push_back(mark);
    media.push_back(TYMED_HGLOBAL);
  }
  EXPECT_EQ(names_of(read), expected);
  std::vector<unsigned long> read_media;
  for (const read_format& format : read.formats) read_media.push_back(format.medium);
  EXPECT_EQ(read_media, media);
}

std::vector<UINT> renders_asked;
// WH_CALLWNDPROC sees every message sent to this thread's windows; each WM_RENDERFORMAT's wParam,
// the format asked for, is recorded.
LRESULT CALLBACK note_render(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && message->message == WM_RENDERFORMAT)
    renders_asked.push_back(static_cast<UINT>(message->wParam));
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Put with their data at once: a tool reading them makes no window of this
// thread render anything, and is not heard.
TEST_P(ComponentTakeover, TheMarksAreOnTheClipboardWithTheirDataAtOnce) {
  copy_picture();
  ASSERT_EQ(take_over_component_copy().failure, takeover_failure::none);
  reads.clear();
  renders_asked.clear();
  // The hook covers only this thread, where the clipboard's owner window lives.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, note_render, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  reader_result read = read_in_another_process(L"marks");
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(read.ran);
  EXPECT_EQ(names_of(read), (std::vector<std::string>{"CanIncludeInClipboardHistory", "CanUploadToCloudClipboard",
                                                       "Clipboard Viewer Ignore",
                                                       "ExcludeClipboardContentFromMonitorProcessing"}));
  // Each mark's data is four zero bytes.
  for (const read_format& mark : read.formats) EXPECT_EQ(mark.bytes, std::vector<std::uint8_t>(4, 0)) << mark.name;
  // The streamed message is evaluated only when the check fails, and then renders_asked holds at
  // least one entry.
  EXPECT_TRUE(renders_asked.empty()) << renders_asked.size() << " renders, the first of format " << renders_asked[0];
  EXPECT_TRUE(reads.empty());
}

TEST_P(ComponentTakeover, AtExitTheFormatsStayReadableWithoutTheProgram) {
  copy_picture();
  ASSERT_EQ(take_over_component_copy().failure, takeover_failure::none);
  reads.clear();
  // Writes every format out onto the plain clipboard, so that the data object is no longer needed.
  flush_taken_over_copy();
  EXPECT_FALSE(taken_over_copy_on_clipboard());
  reader_result read = read_in_another_process(L"plain");
  ASSERT_TRUE(read.ran);
  expect_made_formats(read);
  // Written out: neither the flush nor the reader asked the object.
  EXPECT_TRUE(reads.empty());
}

// The program ends as it does (runtime_end) with its copy on the clipboard.
TEST_P(ComponentTakeover, AfterTheProgramEndedItsCopyStaysReadable) {
  empty_clipboard();
  reader_result made = read_in_another_process(GetParam() == standin_picture_copy::ole ? L"ole" : L"plain",
                                               L"takeover_exit.exe");
  ASSERT_TRUE(made.ran);
  ASSERT_EQ(made.exit_code, 0u);
  ASSERT_EQ(names_of(made), (std::vector<std::string>{"HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE"}));
  // The program has ended by now, so anything still readable was left behind on the clipboard.
  reader_result read = read_in_another_process(L"plain");
  ASSERT_TRUE(read.ran);
  for (const read_format& format : made.formats) {
    const read_format* left = find_format(read, format.name);
    ASSERT_NE(left, nullptr) << format.name;
    EXPECT_EQ(left->bytes, format.bytes) << format.name;
  }
  // The marks survive the exit along with the picture formats.
  EXPECT_NE(find_format(read, "Clipboard Viewer Ignore"), nullptr);
}

// A reader whose request lets the program put a new copy (a nested run)
// still gets its data from the object it asked.
TEST_P(ComponentTakeover, ARequestOutlivesTheCopyBeingReplacedMeanwhile) {
  copy_picture();
  takeover_result first = take_over_component_copy();
  ASSERT_EQ(first.failure, takeover_failure::none);
  const std::vector<std::uint8_t> first_dib = standin_picture_copy_made().at(1).bytes;
  reads.clear();
  // Static so that the capture-free listener lambda can write it.
  static takeover_result second;
  second = takeover_result{};
  set_clipboard_read_listener([](const clipboard_read& read) {
    reads.push_back(read);
    // Only the first read replaces the copy; reads that the nested take-over causes are recorded
    // but start nothing.
    if (reads.size() > 1) return;
    // Fills every byte with 0x55, so the second copy's DIB differs from the first.
    standin.picture.pixels.assign(standin.picture.pixels.size(), 0x55);
    if (copy_image_to_clipboard(L"C:\\pictures\\8.jpg")) second = take_over_component_copy();
  });
  com_reference<IDataObject> clipboard;
  ASSERT_EQ(OleGetClipboard(clipboard.out()), S_OK);
  FORMATETC dib{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  HRESULT got = clipboard->GetData(&dib, &medium);
  // The data object is released before the normal listener returns; the test then compares what
  // the request got.
  clipboard.reset();
  set_clipboard_read_listener(note_read);
  ASSERT_EQ(got, S_OK);
  std::vector<std::uint8_t> bytes(GlobalSize(medium.hGlobal));
  std::memcpy(bytes.data(), GlobalLock(medium.hGlobal), bytes.size());
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  // The request that set off the replacement still got the first copy's DIB.
  EXPECT_EQ(bytes, first_dib);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads.front().offer, first.offer);
  EXPECT_EQ(second.failure, takeover_failure::none);
  EXPECT_NE(second.offer, first.offer);
  EXPECT_TRUE(taken_over_copy_on_clipboard());
}

// Another program holds the clipboard past the bound: the component's copy
// stays, and the caller hears why.
TEST_P(ComponentTakeover, AClipboardHeldElsewhereLeavesTheComponentsCopy) {
  copy_picture();
  // A helper process that holds the clipboard open; the test expects it to let go after about 2500
  // ms.
  PROCESS_INFORMATION holder = start_reader(L"hold 2500");
  ASSERT_NE(holder.hProcess, nullptr);
  // Held once this thread cannot open it.
  DWORD deadline = GetTickCount() + 5000;
  bool held = false;
  // Polls for up to 5 s until this thread cannot open the clipboard. Each successful open is
  // closed again before waiting 20 ms.
  while (!(held = !OpenClipboard(nullptr)) && static_cast<LONG>(GetTickCount() - deadline) < 0) {
    CloseClipboard();
    answer_messages_for(20);
  }
  ASSERT_TRUE(held);
  DWORD start = GetTickCount();
  takeover_result taken = take_over_component_copy();
  DWORD spent = GetTickCount() - start;
  // The helper is waited for, so the clipboard is free again before TearDown empties it.
  answer_until_ended(holder.hProcess);
  CloseHandle(holder.hThread);
  CloseHandle(holder.hProcess);
  EXPECT_EQ(taken.failure, takeover_failure::clipboard_busy);
  EXPECT_EQ(taken.offer, 0u);
  // Under 2000 ms, which is less than the helper's 2500 ms hold, so the take-over stopped on its
  // own bound.
  EXPECT_LT(spent, 2000u);  // gave up within its bound, before the holder let go
  EXPECT_TRUE(standin_picture_copy_on_clipboard());
  EXPECT_FALSE(taken_over_copy_on_clipboard());
}

// Runs each ComponentTakeover test twice, named ThroughOle and Plain.
INSTANTIATE_TEST_SUITE_P(Copies, ComponentTakeover,
                         ::testing::Values(standin_picture_copy::ole, standin_picture_copy::plain),
                         [](const ::testing::TestParamInfo<standin_picture_copy>& info) {
                           return info.param == standin_picture_copy::ole ? "ThroughOle" : "Plain";
                         });

// A GDI bitmap, a metafile picture and a storage too, each as the
// component made it.
TEST_F(StandinCopy, EveryMediumReachesAReaderThroughOleAsTheComponentMadeIt) {
  copy_picture(standin_picture_copy::ole, standin_broken_format::none, true);
  takeover_result taken = take_over_component_copy();
  ASSERT_EQ(taken.failure, takeover_failure::none);
  reader_result read = read_in_another_process(L"ole");
  ASSERT_TRUE(read.ran);
  // GDI bitmap, metafile picture and storage come after the four usual formats and before the
  // marks.
  EXPECT_EQ(names_of(read),
            (std::vector<std::string>{"HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE", "CF_BITMAP", "CF_METAFILEPICT",
                                      "Embed Source", "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard",
                                      "Clipboard Viewer Ignore", "ExcludeClipboardContentFromMonitorProcessing"}));
  std::vector<unsigned long> media;
  for (const read_format& format : read.formats) media.push_back(format.medium);
  EXPECT_EQ(media, (std::vector<unsigned long>{TYMED_HGLOBAL, TYMED_HGLOBAL, TYMED_ISTREAM, TYMED_ENHMF, TYMED_GDI,
                                               TYMED_MFPICT, TYMED_ISTORAGE, TYMED_HGLOBAL, TYMED_HGLOBAL,
                                               TYMED_HGLOBAL, TYMED_HGLOBAL}));
  expect_made_formats(read);
  reader_result plain = read_in_another_process(L"plain");
  ASSERT_TRUE(plain.ran);
  // The plain clipboard's bitmap and metafile picture must match what the OLE reader got.
  for (const char* name : {"CF_BITMAP", "CF_METAFILEPICT"}) {
    ASSERT_NE(find_format(plain, name), nullptr) << name;
    EXPECT_EQ(find_format(plain, name)->bytes, find_format(read, name)->bytes) << name;
  }
}

struct broken_case {
  const char* name;
  standin_picture_copy copy;
  standin_broken_format broken;
};

// Each case pairs a copy route with a format that the take-over cannot read.
class ComponentTakeoverBroken : public StandinCopy, public ::testing::WithParamInterface<broken_case> {};

// A format that cannot be taken leaves the stand-in's copy exactly as it
// was: still its own on the clipboard, every format as it made it.
TEST_P(ComponentTakeoverBroken, LeavesTheComponentsCopyAsItWas) {
  copy_picture(GetParam().copy, GetParam().broken);
  takeover_result taken = take_over_component_copy();
  EXPECT_EQ(taken.failure, takeover_failure::format_unreadable);
  EXPECT_EQ(taken.offer, 0u);
  EXPECT_TRUE(standin_picture_copy_on_clipboard());
  EXPECT_FALSE(taken_over_copy_on_clipboard());
  reader_result read = read_in_another_process(L"plain");
  ASSERT_TRUE(read.ran);
  expect_made_formats(read);
  EXPECT_NE(find_format(read, "QQSend Stand-in Broken"), nullptr);
  // Without the marks, the program's copy never reached the clipboard.
  EXPECT_EQ(find_format(read, "Clipboard Viewer Ignore"), nullptr);
  // Nothing was heard, because no taken-over copy was ever read.
  EXPECT_TRUE(reads.empty());
}

// Cases: unreadable through OLE, offered only as a file medium, and a plain delayed format that is
// never rendered.
INSTANTIATE_TEST_SUITE_P(
    Formats, ComponentTakeoverBroken,
    ::testing::Values(broken_case{"UnreadableThroughOle", standin_picture_copy::ole, standin_broken_format::unreadable},
                      broken_case{"OnlyAsAFile", standin_picture_copy::ole, standin_broken_format::file_medium},
                      broken_case{"NeverRenderedOnThePlainClipboard", standin_picture_copy::plain,
                                  standin_broken_format::unreadable}),
    [](const ::testing::TestParamInfo<broken_case>& info) { return info.param.name; });

}  // namespace
