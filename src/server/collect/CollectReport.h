#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "server/storage/Storage.h"

// What the operator reads from the collected analytics: installs, sessions and retention by day, the rank funnel, the
// tutorial's steps, ads and purchases, and the revenue steps reached. `lurvan-server report DIR` prints it.
namespace CollectReport {

void Print(Storage::Database& database, std::ostream& out);
// Of the service.db in the folder, or of the database at a postgresql:// address; throws std::runtime_error when
// there is none.
void Print(const std::string& where, std::ostream& out);

}  // namespace CollectReport
