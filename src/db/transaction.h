#pragma once

#include <string>
#include <type_traits>

#include "db/connection.h"

namespace grove {

/// An immediate transaction, or a savepoint inside one that is open. It rolls back unless its commit succeeds.
class Transaction {
 public:
  explicit Transaction(CatalogConnection& db);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void commit();

 private:
  CatalogConnection& db_;
  /// Empty for the outermost transaction.
  std::string savepoint_;
  bool committed_ = false;
};

/// Runs `work` as one unit and answers its value. When it or the commit fails, nothing of it stays.
template <class Work>
auto with_immediate_transaction(CatalogConnection& db, Work&& work) {
  Transaction transaction(db);
  if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
    work();
    transaction.commit();
  } else {
    auto result = work();
    transaction.commit();
    return result;
  }
}

}  // namespace grove
