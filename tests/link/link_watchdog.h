#pragma once

// A wait for the device that would hang ends the link instead, and the test
// fails: armed once the port is open, checked when the fixture goes.

#include "link/link_controller.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace kdm::test {

class LinkWatchdog {
public:
    LinkWatchdog() = default;
    LinkWatchdog(const LinkWatchdog&) = delete;
    LinkWatchdog& operator=(const LinkWatchdog&) = delete;
    ~LinkWatchdog() { EXPECT_FALSE(fired_) << "a wait did not end"; }

    void Arm(LinkController& link, int ms)
    {
        QObject::connect(&timer_, &QTimer::timeout, &link, [this, &link] {
            fired_ = true;
            link.EndLink();
        });
        timer_.setSingleShot(true);
        timer_.start(ms);
    }

private:
    QTimer timer_;
    bool fired_ = false;
};

} // namespace kdm::test
