#pragma once
// A preview without the engine for the editor's and the wizard's tests: it records what it was
// asked to show, and the tests emit its signals as a user's clicks would.
#include <optional>

#include "preview/page_preview.h"

namespace vendix::preview::testing {

class FakePagePreview final : public PagePreview {
 public:
  using PagePreview::PagePreview;

  struct Shown {
    QByteArray bytes;
    PageEncoding encoding = PageEncoding::Utf8;
    QString baseFolder;
  };
  std::optional<Shown> shown;  // the last page shown
  int showCount = 0;
  bool wizardOpen = false;
  int revealed = -1;
  bool webAssetsAllowed = false;
  struct Place {
    QString element;
    int ordinal = 0;
    bool after = false;
  };
  std::optional<Place> place;  // the line drawn where a new product goes

  void showPage(const QByteArray& bytes, PageEncoding encoding, const QString& baseFolder) override {
    shown = Shown{bytes, encoding, baseFolder};
    ++showCount;
  }
  void setWizardOpen(bool open) override { wizardOpen = open; }
  void revealForm(int index) override { revealed = index; }
  void setWebAssetsAllowed(bool allowed) override { webAssetsAllowed = allowed; }
  void showPlace(const QString& element, int ordinal, bool after) override { place = Place{element, ordinal, after}; }
  void clearPlace() override { place.reset(); }
  /// What a form's context menu would offer for moving the n-th form.
  bool moveOffered(int index, bool up) const { return !formMoveCheck_ || formMoveCheck_(index, up); }
};

}  // namespace vendix::preview::testing
