// Exit statuses of planwright-batch.
#pragma once

namespace planwright::batch {

constexpr int kExitOk = 0;
constexpr int kExitViolated = 1;  // a result that still violates constraints
constexpr int kExitBadInput = 2;  // bad command line or unreadable design

}  // namespace planwright::batch
