#include "commands.h"

#include <cstring>

#include "code_page.h"
#include "control_text.h"
#include "main_window.h"
#include "ui_text.h"

namespace pinyin::shell {

namespace {

constexpr char kCopiedText[] = "复制成功!";
constexpr char kCopiedTitle[] = "提示";

// A global memory block holding a UTF-16 text and its terminating zero, handed to the
// clipboard; freed unless the clipboard took it.
class ClipboardBlock {
 public:
  explicit ClipboardBlock(const std::u16string& text)
      : block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(char16_t))) {
    if (!block_) return;
    if (void* units = GlobalLock(block_)) {
      std::memcpy(units, text.c_str(), (text.size() + 1) * sizeof(char16_t));
      GlobalUnlock(block_);
    }
  }
  ~ClipboardBlock() {
    if (block_) GlobalFree(block_);
  }
  ClipboardBlock(const ClipboardBlock&) = delete;
  ClipboardBlock& operator=(const ClipboardBlock&) = delete;

  bool allocated() const { return block_ != nullptr; }

  // True when the clipboard took the block: from then on it is the clipboard's.
  bool HandToClipboard() {
    if (!SetClipboardData(CF_UNICODETEXT, block_)) return false;
    block_ = nullptr;
    return true;
  }

 private:
  HGLOBAL block_;
};

}  // namespace

bool SetClipboardText(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;  // another program holds it: nothing is touched
  EmptyClipboard();
  ClipboardBlock block(DecodeCodePage(CP_ACP, text));
  const bool placed = block.allocated() && block.HandToClipboard();
  CloseClipboard();
  return placed;
}

int ShowMessageBox(const char* text, UINT buttons, const char* title) {
  const UINT modality = (buttons & MB_SYSTEMMODAL) ? 0 : MB_TASKMODAL;
  return MessageBoxA(nullptr, text, title, buttons | modality);
}

void OnCopyClicked(HWND main_window) {
  if (!SetClipboardText(main_window, ReadControlText(main_window, kResultBox))) return;
  // The box is read once more: a result that landed meanwhile is what is measured.
  if (ReadControlText(main_window, kResultBox).size() > 1) {
    ShowMessageBox(UiText(kCopiedText).c_str(), 0, UiText(kCopiedTitle).c_str());
  }
}

void OnClearResultClicked(HWND main_window) { WriteControlText(main_window, kResultBox, ""); }

void OnInputLeftMouseDown(HWND main_window, int /*x*/, int /*y*/, int /*key_state*/) {
  if (ReadControlText(main_window, kInputBox) == UiText(kInputPrompt)) WriteControlText(main_window, kInputBox, "");
}

}  // namespace pinyin::shell
