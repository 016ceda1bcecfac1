#pragma once

// The six level meters: 8 segments on the BLOCK screen (they report a
// click), 16 segments on the INPUT and OUTPUT screens; one column for a mono
// channel, two for the stereo input, six for the six-channel input. A value
// is the count of segments to light, stored as set.

#include "controls/ui/meter_control.h"

namespace kdm {

template <class Meter>
class OneColumnMeter : public Meter {
public:
    using Meter::Meter;
    Integer Value() const { return this->ColumnValue(1); }
    void SetValue(Integer v) { this->SetColumnValue(1, v); }
};

template <class Meter>
class TwoColumnMeter : public Meter {
public:
    using Meter::Meter;
    Integer Value1() const { return this->ColumnValue(1); }
    Integer Value2() const { return this->ColumnValue(2); }
    void SetValue1(Integer v) { this->SetColumnValue(1, v); }
    void SetValue2(Integer v) { this->SetColumnValue(2, v); }
};

template <class Meter>
class SixColumnMeter : public Meter {
public:
    using Meter::Meter;
    Integer Value1() const { return this->ColumnValue(1); }
    Integer Value2() const { return this->ColumnValue(2); }
    Integer Value3() const { return this->ColumnValue(3); }
    Integer Value4() const { return this->ColumnValue(4); }
    Integer Value5() const { return this->ColumnValue(5); }
    Integer Value6() const { return this->ColumnValue(6); }
    void SetValue1(Integer v) { this->SetColumnValue(1, v); }
    void SetValue2(Integer v) { this->SetColumnValue(2, v); }
    void SetValue3(Integer v) { this->SetColumnValue(3, v); }
    void SetValue4(Integer v) { this->SetColumnValue(4, v); }
    void SetValue5(Integer v) { this->SetColumnValue(5, v); }
    void SetValue6(Integer v) { this->SetColumnValue(6, v); }
};

class ctl_meter1 : public OneColumnMeter<ClickableMeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter1(QWidget* parent = nullptr) : OneColumnMeter(Meter1Design, parent) {}
};

class ctl_meter2 : public TwoColumnMeter<ClickableMeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter2(QWidget* parent = nullptr) : TwoColumnMeter(Meter2Design, parent) {}
};

class ctl_meter3 : public SixColumnMeter<ClickableMeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter3(QWidget* parent = nullptr) : SixColumnMeter(Meter3Design, parent) {}
};

class ctl_meter5 : public OneColumnMeter<MeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter5(QWidget* parent = nullptr) : OneColumnMeter(Meter5Design, parent) {}
};

class ctl_meter6 : public TwoColumnMeter<MeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter6(QWidget* parent = nullptr) : TwoColumnMeter(Meter6Design, parent) {}
};

class ctl_meter7 : public SixColumnMeter<MeterControl> {
    Q_OBJECT
public:
    explicit ctl_meter7(QWidget* parent = nullptr) : SixColumnMeter(Meter7Design, parent) {}
};

} // namespace kdm
