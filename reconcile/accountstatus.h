#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/filelayout.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Whether a directory account may sign in, as its export says.
enum class AccountState { kUnknown, kEnabled, kDisabled };

// Where the directory table's rows say whether each account may sign in and when it last did:
// table columns, -1 for none. Only an export read by its column names has them; one in the fixed
// layout says nothing of either.
struct AccountStatusColumns {
    int enabled = -1;
    // userAccountControl: a number whose bit 2 disables the account, rather than true or false.
    bool enabledAsControlFlags = false;
    int lastSignIn = -1;

    [[nodiscard]] bool SaysEnabled() const noexcept { return enabled >= 0; }
};

[[nodiscard]] AccountStatusColumns AccountStatusColumnsOf(const FileLayout& directoryExport);

// "True", "False" and their German and numeric forms, or a userAccountControl number.
[[nodiscard]] AccountState AccountStateOf(std::string_view cell, bool asControlFlags);

// The day an account last signed in as an ISO date ("2024-03-15"), from PowerShell's date in the
// German or US form, an ISO time, or a Windows file time; empty for none or a form not known.
[[nodiscard]] std::string SignInDateOf(std::string_view cell);

// The state of directory row `row`'s account, kUnknown when the export does not say.
[[nodiscard]] AccountState AccountStateOfRow(const StringTable& directory, int row,
                                             const AccountStatusColumns& status);

// Whether directory row `row` is an enabled account that no employee claims: neither merged nor
// a duplicate that loses to an earlier entry of its logon name, which is counted and marked as a
// duplicate (nobody could claim it), and enabled, as its export says.
[[nodiscard]] bool IsEnabledUnclaimed(const StringTable& directory, const JoinResults& results,
                                      int row, const AccountStatusColumns& status);

// How many directory rows are enabled accounts that no employee claims (IsEnabledUnclaimed):
// leavers who can still sign in, what an audit asks for. Nothing when the export does not say
// which accounts are.
[[nodiscard]] std::optional<int> EnabledUnclaimedCount(const StringTable& directory,
                                                       const JoinResults& results,
                                                       const AccountStatusColumns& status);

// The words the reports and the window use for a state, empty for kUnknown.
[[nodiscard]] std::string_view AccountStateWord(AccountState state);

}  // namespace staffmerge
