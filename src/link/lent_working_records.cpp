/*
 * Each loan enters its own address in out_ and removes it when it ends, so the list holds the open
 * loans in lending order.
 */
#include "link/lent_working_records.h"

#include <algorithm>

namespace kdm {

LentWorkingRecords::Loan::Loan(LentWorkingRecords& records, std::function<void()> putBack)
    : records_(&records), putBack_(std::move(putBack))
{
    records_->out_.push_back(this);
}

void LentWorkingRecords::Loan::GiveBack()
{
    // A null records_ marks an ended loan, so the destructor does nothing after an explicit
    // GiveBack.
    if (!records_)
        return;
    std::erase(records_->out_, this);
    records_ = nullptr;
    putBack_();
}

void LentWorkingRecords::TakeBack() const
{
    for (auto loan = out_.rbegin(); loan != out_.rend(); ++loan)
        (*loan)->putBack_();
}

} // namespace kdm
