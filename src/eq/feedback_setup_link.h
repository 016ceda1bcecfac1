#pragma once

// The feedback-reducer set-up's link: the link controller's waits and the
// read of one input channel's present settings.

#include "eq/feedback_setup.h"
#include "link/link_controller.h"

namespace kdm {

class ControllerFeedbackLink final : public FeedbackSetupLink {
public:
    ControllerFeedbackLink(LinkController& link, const SystemStatus& status) : link_(link), status_(status) {}

    ExchangeOutcome WaitFor(const Exchange& exchange) override { return link_.WaitFor(exchange); }
    bool WaitForFreeLink() override { return link_.WaitForFreeLink(); }
    Exchange SendReadBack(Integer channel) override;
    bool OnLine() const override { return isTrue(status_.OnLineFlag); }

private:
    LinkController& link_;
    const SystemStatus& status_;
};

} // namespace kdm
