/*
 * Walks a record field by field: a transfer overload passes the fields in file order to an io
 * object, which either appends them to a buffer or fills them from one. Arrays and nested records
 * go back through the same call operators until only integers, floats and raw bytes are left. The
 * order of the io calls is therefore the file format itself, and swapping two of them changes both
 * directions at once. After reading, the caller must ask ok() before using the result.
 */
#pragma once

// The packed little-endian form of the image records, as parameter files hold
// them: members in declaration order, no padding. One description per record
// serves both directions, so reading and writing cannot drift apart.

#include "model/parameter_image.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstring>
#include <type_traits>

namespace kdm {

class RecordWriter {
public:
    void operator()(Integer v) { putLittleEndian(v); }
    void operator()(Single v)
    {
        // The float travels as its 32-bit pattern, so the byte order is settled on an integer and
        // every bit is kept.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        putLittleEndian(bits);
    }
    // More specialised than the array overload below, so a text goes out as one run of N bytes. No
    // length is written, because the type fixes it.
    template <std::size_t N>
    void operator()(FixedText<N>& text) { bytes_.append(reinterpret_cast<const char*>(text.data()), N); }
    template <typename T, std::size_t N>
    void operator()(std::array<T, N>& items)
    {
        for (auto& item : items)
            (*this)(item);
    }
    // std::array is a class too, but its own overload is more specialised and wins. The transfer
    // functions are declared further down and are found at instantiation through the namespace of
    // their arguments.
    template <typename Record>
        requires std::is_class_v<Record>
    void operator()(Record& record) { transfer(*this, record); }

    // A text of any length: a 2-byte length, then the bytes.
    void variableText(QByteArray& text)
    {
        (*this)(static_cast<Integer>(text.size()));
        bytes_.append(text);
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    template <typename T>
    void putLittleEndian(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        bytes_.append(raw, sizeof(T));
    }

    QByteArray bytes_;
};

// Reads records from a byte range. Once the data runs out every further read
// is refused and leaves its target alone; ok() then tells the caller.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView data) : data_(data) {}

    void operator()(Integer& v) { takeLittleEndian(v); }
    void operator()(Single& v)
    {
        std::uint32_t bits = 0;
        if (takeLittleEndian(bits))
            std::memcpy(&v, &bits, sizeof v);
    }
    template <std::size_t N>
    void operator()(FixedText<N>& text)
    {
        // take() has already moved the position past the field, hence the step back: an 8-byte
        // name at position 10 leaves pos_ at 18 and is copied from 10.
        if (take(N))
            std::memcpy(text.data(), data_.data() + pos_ - N, N);
    }
    template <typename T, std::size_t N>
    void operator()(std::array<T, N>& items)
    {
        for (auto& item : items)
            (*this)(item);
    }
    template <typename Record>
        requires std::is_class_v<Record>
    void operator()(Record& record) { transfer(*this, record); }

    void variableText(QByteArray& text)
    {
        Integer length = 0;
        (*this)(length);
        // A negative length must be stopped here: take() tests only for too many bytes, so -5
        // would pass and move the position backwards.
        if (length < 0)
            ok_ = false;
        if (ok_ && take(static_cast<qsizetype>(length)))
            text = data_.sliced(pos_ - length, length).toByteArray();
    }

    bool ok() const { return ok_; }
    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return data_.size() - pos_; }

private:
    // Takes all n bytes or none. With 3 bytes left, a request for 4 fails and the position stays;
    // ok_ then remains false, so a later request for 2 is refused as well.
    bool take(qsizetype n)
    {
        if (!ok_ || n > remaining()) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }
    template <typename T>
    bool takeLittleEndian(T& v)
    {
        if (!take(sizeof(T)))
            return false;
        v = qFromLittleEndian<T>(data_.data() + pos_ - sizeof(T));
        return true;
    }

    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

template <typename IO> void transfer(IO& io, EqBand& r) { io(r.Freq); io(r.Q); io(r.Gain); }

template <typename IO> void transfer(IO& io, InputChannel& r)
{
    io(r.Name); io(r.State); io(r.Switch); io(r.Sensitivity); io(r.Comp); io(r.Trim);
    io(r.Fader); io(r.Meter); io(r.Peq); io(r.Notch);
}

template <typename IO> void transfer(IO& io, InputBlock& r) { io(r.Line4Select); io(r.Channel); }

template <typename IO> void transfer(IO& io, AmxRecord& r)
{
    io(r.Level); io(r.Value1); io(r.Value2); io(r.Code1); io(r.Code2); io(r.AutoMixOn);
}

// A row packs to 64 bytes, the 16 On values before the 16 Att values. When reading, DeviceCode is
// cleared even if the data has run out.
template <typename IO> void transfer(IO& io, RoutingRow& r)
{
    io(r.On); io(r.Att);
    // A file holds whole dB: a row read from one has no device code beside it.
    if constexpr (std::is_same_v<IO, RecordReader>)
        r.DeviceCode = {};
}

template <typename IO> void transfer(IO& io, OutputChannel& r)
{
    io(r.Name); io(r.State); io(r.Switch); io(r.Delay); io(r.RefLevel); io(r.Trim);
    io(r.Fader); io(r.Meter); io(r.Peq);
}

template <typename IO> void transfer(IO& io, SpeakerOut& r)
{
    io(r.Name); io(r.State); io(r.Muting); io(r.Selector); io(r.Att);
}

template <typename IO> void transfer(IO& io, OutputBlock& r)
{
    io(r.State); io(r.DelayUnit); io(r.SpeakerMode); io(r.Channel); io(r.Speaker);
}

template <typename IO> void transfer(IO& io, FaderGroup& r) { io(r.Name); io(r.Muting); io(r.Level); io(r.MemberStore); }

template <typename IO> void transfer(IO& io, SceneRecord& r) { io(r.Name); io(r.Spare); io(r.RecallFilter); }

// Each part has a fixed size, so a block always packs to 5074 bytes: 2214 input, 18 automix, 640
// routing, 1802 output, 368 groups and 32 scene record.
template <typename IO> void transfer(IO& io, SceneBlock& r)
{
    io(r.InputBlock); io(r.AmxRecord); io(r.RoutingMatrix); io(r.OutputBlock); io(r.GroupTable); io(r.SceneRecord);
}

// The file name has a variable length, so the fields after it have no fixed offset. If its length
// is refused, those fields keep their former values.
template <typename IO> void transfer(IO& io, SystemStatus& r)
{
    io(r.LanguageCode); io(r.OnLineFlag); io(r.PortOpenFlag); io(r.StartFileFlag);
    io.variableText(r.CurrentFileName);
    io(r.SceneNo); io(r.CurrentScreen); io(r.InputEqChannel); io(r.OutputEqChannel);
    io(r.InputEditorFocus); io(r.OutputEditorFocus); io(r.PanelLockFlag); io(r.PanelLockPassword);
    io(r.FaderMode); io(r.StartOnLine); io(r.FbrSetupMode); io(r.FbrProgress);
}

template <typename IO> void transfer(IO& io, PortRecord& r) { io(r.State); io(r.OnOff); io(r.Function); io(r.Sub); }

template <typename IO> void transfer(IO& io, MachinePort& r) { io(r.Type); io(r.Connection); }

template <typename IO> void transfer(IO& io, MachineControl& r)
{
    io(r.Port); io(r.TestTarget); io(r.TestButton); io(r.CtrlSOut);
}

template <typename IO> void transfer(IO& io, ProjectorSetup& r)
{
    io(r.Code); io(r.Interface); io(r.Option); io(r.InputSelect);
}

template <typename IO> void transfer(IO& io, RemoteSetup& r)
{
    io(r.InPort); io(r.OutPort); io(r.Machine); io(r.Projector); io(r.SioSpare);
}

template <typename IO> void transfer(IO& io, SceneHeader& r)
{
    io(r.InfoText); io(r.CurrentScene); io(r.PowerOnSetting); io(r.SceneTable); io(r.SceneRecall);
}

template <typename IO> void transfer(IO& io, defPJ_Format& r) { io(r.Index); io(r.Bps); io(r.Parity); io(r.Time); }

// The packed bytes of one record.
template <typename Record>
QByteArray packRecord(Record record)
{
    // Works on a copy of the record, because the transfer functions take non-const references to
    // serve the reader too.
    RecordWriter writer;
    writer(record);
    return writer.bytes();
}

} // namespace kdm
