/*
 * Tests the options-dialog logic that sits between OptionsDialogFields and the settings store.
 * LoadSettings fills the fields and CurrentSettings from the store, and the Set helpers keep
 * dependent fields in step. Deactivate throws away unapplied edits, while Apply checks, normalizes
 * and writes every field before updating current. LoadEditApply models one dialog session of load,
 * edit and apply, using the fixture's fields and current. The tests check stored text, key order
 * and how many file replacements happen. They also check that a refused check or a failed write
 * changes neither the store nor the fields.
 */
#include "settings/options_logic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/hosting_constants.h"
#include "settings/settings_keys.h"
#include "store_fixture.h"

namespace vendix {
namespace {

using testing::Strings;

class OptionsLogicTest : public testing::StoreFixture {
 protected:
  // Main-section keys in stored order, used to check the order in which Apply writes them.
  Strings MainKeys() {
    Strings keys;
    for (const SettingEntry& entry : store.ListSection(kSettingsApplication, kMainSection)) keys.push_back(entry.key);
    return keys;
  }
  /// A dialog as it opens, then edited by `edit`, then applied.
  ApplyOutcome LoadEditApply(const std::function<void(OptionsDialogFields&)>& edit) {
    // ASSERT cannot be used in a function that returns a value, so a failed load is only recorded
    // and the edit still runs.
    EXPECT_TRUE(LoadSettings(store, fields, current).ok());
    edit(fields);
    return Apply(store, fields, current);
  }

  // Kept between steps of one test, so a later Apply works on what an earlier load left here.
  OptionsDialogFields fields;
};

TEST_F(OptionsLogicTest, EmptyStoreLoadsDefaultsAndShowsTheTestClient) {
  ASSERT_TRUE(LoadSettings(store, fields, current).ok());
  // An empty store leaves current equal to a default-constructed CurrentSettings.
  EXPECT_EQ(current, CurrentSettings{});
  // The client field shows "test" with an empty list, while the CGI field shows the first default
  // directory with both defaults listed.
  EXPECT_EQ(fields.clientCode, (ComboBoxState{"test", {}}));
  EXPECT_EQ(fields.cgiDirectory, (ComboBoxState{"/cgi-bin/", {"/cgi-bin/", "/scripts/"}}));
  EXPECT_TRUE(fields.includeFormat);
  EXPECT_TRUE(fields.multiItemEnabled);
  EXPECT_FALSE(fields.hostedCart || fields.useTemplate || fields.retainItem || fields.displayToolbar);
}

TEST_F(OptionsLogicTest, StoredClientCodeAndHistoryShowAndDeactivationAddsClient) {
  Store(kClientCodesSection, "shop", "shop");
  Store(kClientCodesSection, "old", "old");
  Store(kMainSection, "ClientCode", "shop");
  Store(kMainSection, "LastCGIDir", "/mine/");
  ASSERT_TRUE(LoadSettings(store, fields, current).ok());
  EXPECT_EQ(fields.clientCode, (ComboBoxState{"shop", {"shop", "old"}}));
  // The CGI list comes from the defaults, not from LastCGIDir; the stored directory only fills the
  // text.
  EXPECT_EQ(fields.cgiDirectory, (ComboBoxState{"/mine/", {"/cgi-bin/", "/scripts/"}}));
  EXPECT_EQ(current.ClientCode, "shop");

  fields.clientCode.text = "unapplied";
  fields.multiItemIndex = 1;
  // Deactivate throws away the unapplied edits: the text returns to the stored code and the
  // multi-item choice to 0. "Client" is appended to the client list.
  ASSERT_TRUE(Deactivate(store, fields).ok());
  EXPECT_EQ(fields.clientCode, (ComboBoxState{"shop", {"shop", "old", "Client"}}));
  EXPECT_EQ(fields.cgiDirectory.text, "/mine/");
  EXPECT_EQ(fields.multiItemIndex, 0);
}

TEST_F(OptionsLogicTest, NumbersThatAreNotFlagsReadAsDefaultsAndTemplateForcesOneItem) {
  struct Case {
    const char* multiItem;
    const char* useTemplate;
    const char* includeFormat;
    int wantMultiItem, wantUseTemplate, wantIncludeFormat;
  };
  // Only "1" or "0" count as flags, with spaces around them allowed but not a tab; anything else
  // reads as the default: 0 for MultiItemChoice and UseTemplate, 1 for IncludeFormat. When
  // UseTemplate reads as 1, MultiItemChoice reads as 0 even if stored as 1.
  const Case cases[] = {
      {"1", "1", "1", 0, 1, 1},      {"1", "0", "0", 1, 0, 0},    {" 1 ", "abc", "", 1, 0, 1},
      {"2", "1.0", "yes", 0, 0, 1},  {"x", "-1", "0 1", 0, 0, 1}, {"-0", " 0", "\t0", 0, 0, 1},
  };
  for (const Case& c : cases) {
    Store(kMainSection, "MultiItemChoice", c.multiItem);
    Store(kMainSection, "UseTemplate", c.useTemplate);
    Store(kMainSection, "IncludeFormat", c.includeFormat);
    ASSERT_TRUE(LoadSettings(store, fields, current).ok());
    EXPECT_EQ(current.MultiItemChoice, c.wantMultiItem) << c.multiItem << "/" << c.useTemplate;
    EXPECT_EQ(current.UseTemplate, c.wantUseTemplate) << c.useTemplate;
    EXPECT_EQ(current.IncludeFormat, c.wantIncludeFormat) << c.includeFormat;
    EXPECT_EQ(fields.multiItemIndex, c.wantMultiItem);
    // The multi-item choice is enabled only while the template is off.
    EXPECT_EQ(fields.multiItemEnabled, c.wantUseTemplate == 0);
    // ReadCurrentSettings must give the same values LoadSettings put in current.
    EXPECT_EQ(ReadCurrentSettings(store), current);
  }
}

TEST_F(OptionsLogicTest, ApplyTrimsAndEndsTheCgiDirectoryWithOneSlash) {
  // Spaces are removed from both ends, then one slash is appended unless the text already ends
  // with one: "   " becomes "/", and a URL gets the slash too.
  const std::pair<const char*, const char*> cases[] = {
      {"/cgi-bin", "/cgi-bin/"},   {"  /cgi-bin", "/cgi-bin/"},  {"/cgi-bin/ ", "/cgi-bin/"},
      {" /a b ", "/a b/"},         {"/x/", "/x/"},               {"https://h.example/c", "https://h.example/c/"},
      {"   ", "/"},                {"\t/t\t", "\t/t\t/"},  // only blanks are trimmed
  };
  for (const auto& [typed, stored] : cases) {
    const std::string text = typed;
    const ApplyOutcome outcome = LoadEditApply([&text](OptionsDialogFields& f) { f.cgiDirectory.text = text; });
    ASSERT_TRUE(outcome.saved()) << outcome.message;
    EXPECT_EQ(Main("LastCGIDir"), stored) << typed;
    EXPECT_EQ(current.LastCGIDir, stored);
    EXPECT_EQ(fields.cgiDirectory.text, stored);
    const Strings history = Values(kCgiDirsSection);
    // The stored directory must be in the history, and the field's list must equal the whole
    // history, so Apply refills the list after writing.
    EXPECT_NE(std::find(history.begin(), history.end(), stored), history.end());
    EXPECT_EQ(fields.cgiDirectory.list, history);
  }
}

TEST_F(OptionsLogicTest, ApplySavesEveryFieldInOrderAsOneWrite) {
  // Edits every kind of field at once; SetUseTemplate is used instead of setting the flag, so the
  // dependent multi-item fields follow.
  const ApplyOutcome outcome = LoadEditApply([](OptionsDialogFields& f) {
    f.clientCode.text = "  shop  ";
    f.cgiDirectory.text = "/scripts";
    f.includeFormat = false;
    f.templateFile = " /t/form.txt ";
    SetUseTemplate(f, true);
    f.retainItem = true;
    f.showPriceChanges = true;
  });
  ASSERT_TRUE(outcome.saved()) << outcome.message;
  EXPECT_EQ(io.files.replaceCount, 2);  // the lists written by the load, then Apply
  // Every field is written, DisplayToolbar included though it was not edited, in this fixed order.
  EXPECT_EQ(MainKeys(), (Strings{"ClientCode", "LastCGIDir", "MultiItemChoice", "IncludeFormat", "TemplateFile",
                                 "UseTemplate", "RetainItem", "DisplayToolbar", "ShowPriceChanges"}));
  CurrentSettings want;
  want.ClientCode = "shop";
  want.LastCGIDir = "/scripts/";
  // The client code is trimmed, but TemplateFile keeps its spaces; UseTemplate 1 goes with
  // MultiItemChoice left at its default 0.
  want.IncludeFormat = 0;
  want.UseTemplate = 1;
  want.TemplateFile = " /t/form.txt ";
  want.RetainItem = 1;
  want.ShowPriceChanges = 1;
  EXPECT_EQ(current, want);
  EXPECT_EQ(ReadCurrentSettings(store), want);
  EXPECT_EQ(Values(kClientCodesSection), Strings{"shop"});
  EXPECT_EQ(Values(kCgiDirsSection), (Strings{"/cgi-bin/", "/scripts/"}));
  // The refill inside Apply saw no stored client code yet, so the client list stays empty.
  EXPECT_EQ(fields.clientCode, (ComboBoxState{"shop", {}}));
}

TEST_F(OptionsLogicTest, AClientCodeInOtherCaseIsStoredAsTypedAndBothSpellingsStayListed) {
  // The history holds "abc"; applying "ABC" stores it as typed and appends it, so both spellings
  // are listed.
  Store(kClientCodesSection, "abc", "abc");
  Store(kClientCodesSection, "Client", "Client");
  Store(kMainSection, "ClientCode", "abc");
  ASSERT_TRUE(LoadEditApply([](OptionsDialogFields& f) { f.clientCode.text = "ABC"; }).saved());
  EXPECT_EQ(Values(kClientCodesSection), (Strings{"abc", "Client", "ABC"}));
  EXPECT_EQ(fields.clientCode, (ComboBoxState{"ABC", {"abc", "Client", "ABC"}}));
  EXPECT_EQ(Main("ClientCode"), "ABC");
  // Applying either spelling again adds nothing.
  ASSERT_TRUE(LoadEditApply([](OptionsDialogFields& f) { f.clientCode.text = "abc"; }).saved());
  EXPECT_EQ(Values(kClientCodesSection), (Strings{"abc", "Client", "ABC"}));
  // The main key takes whichever spelling was applied last.
  EXPECT_EQ(Main("ClientCode"), "abc");
}

TEST_F(OptionsLogicTest, ChecksStopApplyBeforeAnythingIsWritten) {
  struct Case {
    const char* clientCode;
    const char* cgiDirectory;
    ApplyOutcome::Result result;
    std::string_view message;
  };
  // A missing client code is reported first, even when the directory is missing too.
  const Case cases[] = {
      {"", "/cgi-bin/", ApplyOutcome::Result::MissingClientCode, kMissingClientCodeMessage},
      {"", "", ApplyOutcome::Result::MissingClientCode, kMissingClientCodeMessage},
      {"shop", "", ApplyOutcome::Result::MissingCgiDirectory, kMissingCgiDirectoryMessage},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadSettings(store, fields, current).ok());
    // replaceCount counts file replacements, so an unchanged count shows that Apply wrote nothing.
    const int saves = io.files.replaceCount;
    fields.clientCode.text = c.clientCode;
    fields.cgiDirectory.text = c.cgiDirectory;
    // Copied after the edits, so equality after Apply shows that a refused Apply leaves the fields
    // as typed.
    const OptionsDialogFields before = fields;
    const ApplyOutcome outcome = Apply(store, fields, current);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(io.files.replaceCount, saves);
    EXPECT_EQ(fields, before);
  }
  // Main yields "<absent>" here, so none of the refused Applies stored a client code.
  EXPECT_EQ(Main("ClientCode"), "<absent>");

  // From here every file write fails with this text, which Apply passes on as its outcome message.
  io.files.failWrites = "read-only file system";
  // The client code is still "shop" from the last case, so the checks pass and only the store can
  // fail.
  fields.cgiDirectory.text = "/x";
  const OptionsDialogFields before = fields;
  const ApplyOutcome failed = Apply(store, fields, current);
  EXPECT_EQ(failed.result, ApplyOutcome::Result::StoreFailed);
  EXPECT_EQ(failed.message, "read-only file system");
  EXPECT_EQ(fields, before);
  // current stays default: Apply updates it only after a successful write.
  EXPECT_EQ(current, CurrentSettings{});
}

TEST_F(OptionsLogicTest, HostedCartPutsTheHostedDirectoryInTheFieldAndTheStore) {
  const std::string hosted(kHostedCgiBaseUrl);
  ASSERT_TRUE(LoadSettings(store, fields, current).ok());
  // Ticking puts the hosted URL in the CGI field; unticking leaves it there.
  SetHostedCart(fields, true);
  EXPECT_EQ(fields.cgiDirectory.text, hosted);
  SetHostedCart(fields, false);
  EXPECT_EQ(fields.cgiDirectory.text, hosted);
  fields.clientCode.text = "shop";
  ASSERT_TRUE(Apply(store, fields, current).saved());
  EXPECT_EQ(Main("LastCGIDir"), hosted);
  // The hosted URL is stored and appended to the history like a typed directory.
  EXPECT_EQ(Values(kCgiDirsSection), (Strings{"/cgi-bin/", "/scripts/", hosted}));

  // Ticked, the hosted directory wins whatever the field held; the field's text joins the history.
  SetHostedCart(fields, true);
  // Typed after ticking: Apply still stores the hosted URL, yet "/mine" is normalized to "/mine/"
  // and appended to the history.
  fields.cgiDirectory.text = "/mine";
  ASSERT_TRUE(Apply(store, fields, current).saved());
  EXPECT_EQ(Main("LastCGIDir"), hosted);
  EXPECT_EQ(current.LastCGIDir, hosted);
  EXPECT_EQ(fields.cgiDirectory.text, hosted);
  EXPECT_EQ(Values(kCgiDirsSection).back(), "/mine/");
}

TEST_F(OptionsLogicTest, UseTemplateLocksOneItemPerForm) {
  // Set directly, so the test can see SetUseTemplate reset it.
  fields.multiItemIndex = 1;
  SetUseTemplate(fields, true);
  EXPECT_EQ(fields.multiItemIndex, 0);
  EXPECT_FALSE(fields.multiItemEnabled);
  // Unticking re-enables the choice but does not bring back the earlier index 1.
  SetUseTemplate(fields, false);
  EXPECT_EQ(fields.multiItemIndex, 0);
  EXPECT_TRUE(fields.multiItemEnabled);
  EXPECT_FALSE(fields.useTemplate);
}

}  // namespace
}  // namespace vendix
