#pragma once

// Whole-image transfers that only log each call as "generation:op,arg"
// ("10:1,0") or "all:mode".

#include "link/bulk_transfers.h"

#include <QStringList>

namespace kdm::test {

struct LoggingTransfers : BulkTransfers {
    QStringList Calls;
    void SyncDevice10(Integer op, Integer arg) override { Calls << QStringLiteral("10:%1,%2").arg(op).arg(arg); }
    void SyncDevice11(Integer op, Integer arg) override { Calls << QStringLiteral("11:%1,%2").arg(op).arg(arg); }
    void SyncDevice12(Integer op, Integer arg) override { Calls << QStringLiteral("12:%1,%2").arg(op).arg(arg); }
    void TransmitAll(Integer mode) override { Calls << QStringLiteral("all:%1").arg(mode); }
};

} // namespace kdm::test
