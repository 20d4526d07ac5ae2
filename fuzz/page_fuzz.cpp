// Any page bytes and cursor: reading the form at the cursor, inserting what was read written
// again, and closing without an insertion never crash; closing gives back the page as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "generate/product_forms.h"
#include "host/form_reader.h"
#include "host/page_insert.h"
#include "host/text_page.h"

namespace {

class NoMessages final : public vendix::UserMessages {
 public:
  void Show(std::string_view, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t cursorSeed = data[0] | (data[1] << 8);
  std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  NoMessages messages;
  const vendix::UsMoneyFormat money;

  vendix::TextPage page(bytes);
  const std::size_t span = page.bodyEnd() - page.bodyBegin() + 1;
  if (!page.SetCursor(page.bodyBegin() + cursorSeed % span)) return 0;
  vendix::PageState state;
  vendix::WizardModel model;
  model.Load();
  const auto read = vendix::ReadProductForm(page, state, model, messages, "Title");
  vendix::RemoveMarker(page, state);
  if (page.bytes() != bytes) std::abort();

  vendix::CurrentSettings settings;
  settings.ClientCode = "test";
  settings.MultiItemChoice = read.switchToMultiItem ? 1 : 0;
  vendix::ProcessStep(model, 2, vendix::MakeFormOptions(settings, model.fields), money);
  vendix::InsertHTML(page, state, model.fields.HTMLCode, messages, "Title");
  vendix::InsertHTML(page, state, "<a href=\"x\">snippet</a>", messages, "Title");
  return 0;
}
