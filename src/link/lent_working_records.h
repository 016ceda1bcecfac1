#pragma once

// A transfer that passes other settings through the working records lends
// them out: the stored scenes on their way to the device, the input strips
// held muted while the device's settings change. Whatever the user is shown
// meanwhile must be the current settings: going off line, which redraws the
// screen and tells why, first takes back what every loan still out holds.

#include <functional>
#include <vector>

namespace kdm {

class LentWorkingRecords {
public:
    class Loan {
    public:
        ~Loan() { GiveBack(); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

        // Puts the current settings back and ends the loan.
        void GiveBack();

    private:
        friend class LentWorkingRecords;
        Loan(LentWorkingRecords& records, std::function<void()> putBack);

        LentWorkingRecords* records_;
        std::function<void()> putBack_;
    };

    // Lends the working records out until the loan ends; putBack puts the
    // current settings back into them.
    [[nodiscard]] Loan Lend(std::function<void()> putBack) { return Loan(*this, std::move(putBack)); }

    // Puts back what the loans still out hold, the latest first. They stay
    // out: the lender may pass more through, and gives back at its end.
    void TakeBack() const;

private:
    std::vector<const Loan*> out_;
};

} // namespace kdm
