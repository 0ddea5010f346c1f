#include "quotes/LineTable.h"

#include "quotes/Failure.h"
#include "quotes/LineEndBits.h"
#include "quotes/ReadOnlyFile.h"
#include "quotes/ReadingMemory.h"
#include "quotes/TextDecoding.h"

#include <algorithm>
#include <utility>

namespace quoteshow {

class TextSource {
public:
    virtual ~TextSource() = default;
    // Reads at most `capacity` bytes from `offset` on; fewer only at the
    // end of the text.
    virtual qsizetype readAt(qsizetype offset, char *into, qsizetype capacity) = 0;
};

namespace {

class KeptBytes final : public TextSource {
public:
    explicit KeptBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}

    qsizetype readAt(qsizetype offset, char *into, qsizetype capacity) override
    {
        const qsizetype count = std::min(capacity, bytes_.size() - offset);
        if (count <= 0)
            return 0;
        std::copy_n(bytes_.constData() + offset, count, into);
        return count;
    }

private:
    QByteArray bytes_;
};

class OpenFile final : public TextSource {
public:
    explicit OpenFile(std::unique_ptr<ReadOnlyFile> file) : file_(std::move(file)) {}

    qsizetype readAt(qsizetype offset, char *into, qsizetype capacity) override
    {
        return file_->readAt(offset, into, capacity);
    }

private:
    std::unique_ptr<ReadOnlyFile> file_;
};

// How a file's text is laid out: the byte-order mark it starts with, if
// any, and whether its characters are 16-bit units.
struct TextForm {
    qsizetype markBytes = 0;
    bool utf16 = false;
    TextEncoding encoding = TextEncoding::Utf8;
};

TextForm textFormOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return {2, true, TextEncoding::Utf16LittleEndian};
    if (bytes.startsWith("\xFE\xFF"))
        return {2, true, TextEncoding::Utf16BigEndian};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {3, false, TextEncoding::Utf8};
    return {};
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

char16_t utf16Unit(unsigned char first, unsigned char second, TextEncoding byteOrder)
{
    return byteOrder == TextEncoding::Utf16BigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
}

char16_t utf16UnitAt(QByteArrayView text, qsizetype at, TextEncoding byteOrder)
{
    const auto *unit = reinterpret_cast<const unsigned char *>(text.data() + at);
    return utf16Unit(unit[0], unit[1], byteOrder);
}

bool isLineEnd(char16_t unit)
{
    return unit == u'\r' || unit == u'\n';
}

// The lines of a text, found as its bytes come in, piece by piece, without
// keeping them. A line ends at CR, CR LF or LF; the last line needs no
// terminator. A CR LF, a UTF-16 unit, a byte-order mark and a separator's
// "***" may each be split between pieces.
class LineScan {
public:
    // Room for the most lines a table takes, whatever the file's size may
    // become while it is read: pages of the array that are never written
    // never become the process's memory.
    LineScan() : starts_(std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(kMaxLineCount) + 1)) {}

    void take(QByteArrayView piece)
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(piece.data());
        qsizetype size = piece.size();
        if (overflowed_ || size == 0)
            return;
        if (!formKnown_) {
            for (; headSize_ < 3 && size > 0; --size)
                head_[headSize_++] = *bytes++;
            if (headSize_ < 3)
                return;
            settleForm();
        }
        takeText(bytes, size);
    }

    // The end of the text: its last line needs no line end.
    void finish()
    {
        if (!formKnown_)
            settleForm();
        if (overflowed_)
            return;
        lastLineTerminated_ = lineCount_ > 0 && lineStart_ == offset_;
        if (lineStart_ < offset_ && !endLine(offset_))
            return;
        starts_[std::size_t(lineCount_)] = std::uint32_t(offset_);
    }

    bool overflowed() const { return overflowed_; }
    int lineCount() const { return lineCount_; }
    bool lastLineTerminated() const { return lastLineTerminated_; }
    const TextForm &form() const { return form_; }

    // Where each line starts, and after the last one where the text ends.
    std::unique_ptr<std::uint32_t[]> starts_;
    // The separator lines' indices.
    std::vector<std::int16_t> separators_;

private:
    void settleForm()
    {
        formKnown_ = true;
        form_ = textFormOf(QByteArrayView(head_, headSize_));
        const auto markBytes = int(form_.markBytes);
        offset_ = markBytes;
        lineStart_ = markBytes;
        takeText(head_ + markBytes, headSize_ - markBytes);
    }

    void takeText(const unsigned char *bytes, qsizetype size)
    {
        if (size == 0)
            return;
        if (form_.utf16)
            takeUtf16(bytes, size);
        else
            takeEightBit(bytes, size);
    }

    // One control byte to the next (LineEndBits.h), the line count and the
    // current line's start kept in locals. A line that starts in this piece
    // and ends in it is tested for "***" where it starts; one that started
    // in an earlier piece, by the bytes noted of it then.
    void takeEightBit(const unsigned char *bytes, qsizetype size)
    {
        qsizetype at = 0;
        if (pendingCr_) {
            pendingCr_ = false;
            if (bytes[0] == '\n') {
                at = 1;
                lineStart_ = offset_ + 1;
            }
        }
        noteHead(bytes, at, size);
        const qsizetype base = offset_;
        std::uint32_t *const starts = starts_.get();
        int lineCount = lineCount_;
        qsizetype lineStart = lineStart_ - base; // negative: begun in an earlier piece
        const qsizetype lastBlockStart = size - kControlByteBlock;
        for (;;) {
            const qsizetype end = nextControlByte(bytes, at, size, lastBlockStart);
            if (end == size)
                break;
            const unsigned char byte = bytes[end];
            at = end + 1;
            if (byte == '\r') {
                if (at == size)
                    pendingCr_ = true;
                else if (bytes[at] == '\n')
                    ++at;
            } else if (byte != '\n') {
                continue;
            }
            const bool separator = lineStart >= 0
                ? end - lineStart >= 3 && bytes[lineStart] == '*' && bytes[lineStart + 1] == '*'
                      && bytes[lineStart + 2] == '*'
                : headStars_ && headSeen_ == 3;
            if (lineCount == kMaxLineCount) {
                overflowed_ = true;
                return;
            }
            if (separator) [[unlikely]]
                separators_.push_back(std::int16_t(lineCount));
            starts[lineCount++] = std::uint32_t(base + lineStart);
            lineStart = at;
        }
        lineCount_ = lineCount;
        lineStart_ = base + lineStart;
        if (lineStart >= 0) {
            headSeen_ = 0;
            headStars_ = true;
            noteHead(bytes, lineStart, size);
        }
        offset_ += size;
    }

    // One unit at a time; an odd byte at the end belongs to the last line,
    // where it is decoded.
    void takeUtf16(const unsigned char *bytes, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            if (!oddByte_) {
                firstByte_ = bytes[i];
                oddByte_ = true;
                continue;
            }
            oddByte_ = false;
            const char16_t unit = utf16Unit(firstByte_, bytes[i], form_.encoding);
            const qsizetype after = offset_ + i + 1;
            if (pendingCr_) {
                pendingCr_ = false;
                if (unit == u'\n') {
                    lineStart_ = after;
                    continue;
                }
            }
            if (headSeen_ < 3) {
                headStars_ = headStars_ && unit == u'*';
                ++headSeen_;
            }
            if (isLineEnd(unit)) {
                pendingCr_ = unit == u'\r';
                if (!endLine(after))
                    return;
            }
        }
        offset_ += size;
    }

    // Whether the current line's first three bytes are "***", as far as
    // they have come; a line end among them is no asterisk.
    void noteHead(const unsigned char *bytes, qsizetype at, qsizetype size)
    {
        if (headSeen_ == 0 && size - at >= 3) [[likely]] {
            headStars_ = bytes[at] == '*' && bytes[at + 1] == '*' && bytes[at + 2] == '*';
            headSeen_ = 3;
            return;
        }
        for (; headSeen_ < 3 && at < size; ++at, ++headSeen_)
            headStars_ = headStars_ && bytes[at] == '*';
    }

    // Records the current line, or marks the scan overflowed when it holds
    // the most lines already; the next line starts at `next`.
    bool endLine(qsizetype next)
    {
        if (lineCount_ == kMaxLineCount) {
            overflowed_ = true;
            return false;
        }
        if (headStars_ && headSeen_ == 3) [[unlikely]]
            separators_.push_back(std::int16_t(lineCount_));
        starts_[std::size_t(lineCount_++)] = std::uint32_t(lineStart_);
        lineStart_ = next;
        headSeen_ = 0;
        headStars_ = true;
        return true;
    }

    TextForm form_;
    bool formKnown_ = false;
    unsigned char head_[3] = {};
    int headSize_ = 0;
    // Where the next byte taken lies in the file.
    qsizetype offset_ = 0;
    qsizetype lineStart_ = 0;
    int headSeen_ = 0;
    bool headStars_ = true;
    // The last line ended at a CR, whose LF may come next.
    bool pendingCr_ = false;
    // The first byte of a UTF-16 unit whose second is still to come.
    bool oddByte_ = false;
    unsigned char firstByte_ = 0;
    int lineCount_ = 0;
    bool overflowed_ = false;
    bool lastLineTerminated_ = false;
};

// How many bytes of line end lie just before `next`, the start of the line
// after the one at `start`: none after the last line when it has no line end.
qsizetype lineEndBytes(QByteArrayView text, TextEncoding encoding, qsizetype start, qsizetype next)
{
    if (!isUtf16(encoding)) {
        if (next == start || (text[next - 1] != '\r' && text[next - 1] != '\n'))
            return 0;
        return text[next - 1] == '\n' && next - start >= 2 && text[next - 2] == '\r' ? 2 : 1;
    }
    // An odd byte can only end the last line, which then has no line end.
    if (next == start || (next - start) % 2 != 0)
        return 0;
    const char16_t last = utf16UnitAt(text, next - 2, encoding);
    if (!isLineEnd(last))
        return 0;
    return last == u'\n' && next - start >= 4 && utf16UnitAt(text, next - 4, encoding) == u'\r' ? 4 : 2;
}

} // namespace

struct LineTableBuilder {
    static LineTable build(LineScan &scan, std::unique_ptr<TextSource> source)
    {
        if (scan.overflowed())
            raiseFailure(ErrorCodes::Overflow);
        LineTable table;
        table.encoding_ = scan.form().encoding;
        table.textStart_ = scan.form().markBytes;
        table.lineCount_ = std::int16_t(scan.lineCount());
        table.lineStarts_ = std::move(scan.starts_);
        table.separatorSlots_ = std::move(scan.separators_);
        table.source_ = std::move(source);
        return table;
    }
};

LineTable::LineTable() = default;
LineTable::~LineTable() = default;
LineTable::LineTable(LineTable &&) noexcept = default;
LineTable &LineTable::operator=(LineTable &&) noexcept = default;

void LineTable::raiseOutOfRange()
{
    raiseFailure(ErrorCodes::SubscriptOutOfRange);
}

bool LineTable::isSeparatorSlot(int index) const
{
    return std::binary_search(separatorSlots_.begin(), separatorSlots_.end(), std::int16_t(index));
}

TextEncoding LineTable::encodingFor(QByteArrayView line) const
{
    if (isUtf16(encoding_))
        return encoding_;
    return line.isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

bool LineTable::splitsAsFound(QByteArrayView held, qsizetype heldFrom, int first, int end, bool readPast) const
{
    const bool utf16 = isUtf16(encoding_);
    const qsizetype unit = utf16 ? 2 : 1;
    const auto unitAt = [&](qsizetype at) {
        return utf16 ? utf16UnitAt(held, at, encoding_) : char16_t(static_cast<unsigned char>(held[at]));
    };
    if (lineStarts_[std::size_t(first)] > heldFrom && !isLineEnd(unitAt(0)))
        return false;
    for (int index = first; index < end; ++index) {
        const qsizetype start = lineStarts_[std::size_t(index)] - heldFrom;
        const qsizetype next = lineStarts_[std::size_t(index) + 1] - heldFrom;
        const bool separator = next - start >= 3 * unit && unitAt(start) == u'*' && unitAt(start + unit) == u'*'
                               && unitAt(start + 2 * unit) == u'*';
        if (separator != isSeparatorSlot(index))
            return false;
        qsizetype at = start;
        while (at + unit <= next && !isLineEnd(unitAt(at)))
            at += unit;
        if (at + unit > next) {
            // No line end: the file's last line, which must still end there.
            if (index != lineCount_ - 1)
                return false;
            if (readPast && held.size() > next && !(held.size() >= next + unit && isLineEnd(unitAt(next))))
                return false;
            continue;
        }
        qsizetype after = at + unit;
        if (unitAt(at) == u'\r' && after + unit <= next && unitAt(after) == u'\n')
            after += unit;
        if (after != next)
            return false;
        // A CR and the LF after it are one line end, never two.
        if (index + 1 < end && after == at + unit && next + unit <= held.size() && unitAt(at) == u'\r'
            && unitAt(next) == u'\n')
            return false;
    }
    return true;
}

void LineTable::readSlots(int first, int end) const
{
    first = std::max(first, 0);
    end = std::min(end, int(lineCount_));
    if (first >= end || !source_ || (first >= heldFirst_ && end <= heldEnd_))
        return;
    const qsizetype unit = isUtf16(encoding_) ? 2 : 1;
    const qsizetype from = lineStarts_[std::size_t(first)];
    const qsizetype to = lineStarts_[std::size_t(end)];
    // The line end above the first line, and after the file's last line
    // what follows it: a file that changed since it was scanned must still
    // have its lines where they were found, or a line would be cut
    // elsewhere, in the middle of a character.
    const qsizetype before = from > textStart_ ? unit : 0;
    const bool readPast = end == lineCount_;
    const qsizetype wanted = before + (to - from) + (readPast ? unit : 0);
    announceReadingMemory(ReadingMemory::FileBytes);
    QByteArray bytes(wanted, Qt::Uninitialized);
    const qsizetype got = source_->readAt(from - before, bytes.data(), wanted);
    bytes.truncate(got);
    if (got < before + (to - from) || !splitsAsFound(bytes, from - before, first, end, readPast))
        raiseFailure(ErrorCodes::DeviceIoError);
    held_ = std::move(bytes);
    heldFrom_ = from - before;
    heldFirst_ = first;
    heldEnd_ = end;
}

QString LineTable::slot(std::int16_t index) const
{
    if (index < 0 || index > lineCount_ || lineCount_ == 0)
        raiseOutOfRange();
    if (index == lineCount_)
        return QString();
    if (!holdsSlot(index))
        readSlots(index, index + 1);
    const QByteArrayView held(held_);
    const qsizetype start = lineStarts_[std::size_t(index)] - heldFrom_;
    const qsizetype next = lineStarts_[std::size_t(index) + 1] - heldFrom_;
    const QByteArrayView line = held.sliced(start, next - start - lineEndBytes(held, encoding_, start, next));
    // Lines are cut at ASCII bytes, which never occur inside a multi-byte
    // sequence: each line's verdict is its own.
    const TextEncoding encoding = encodingFor(line);
    announceReadingMemory(ReadingMemory::LineText);
    return decodeLine(line, encoding);
}

LineTable::SlotRange LineTable::quoteSlots(int quote) const
{
    if (quote < 1 || quote > separatorCount() + 1 || lineCount_ == 0)
        return {};
    const std::size_t closing = std::size_t(quote - 1);
    const int first = closing == 0 ? 0 : separatorSlots_[closing - 1] + 1;
    const int end = closing < separatorSlots_.size() ? separatorSlots_[closing] : lineCount_ + 1;
    return {first, end};
}

qsizetype LineTable::byteCount(SlotRange range) const
{
    // The empty last slot has no bytes; past it there are no lines.
    const auto startOf = [&](int index) { return lineStarts_[std::clamp(index, 0, int(lineCount_))]; };
    return range.end > range.first ? qsizetype(startOf(range.end)) - qsizetype(startOf(range.first)) : 0;
}

LineTable loadLineTable(QByteArray fileBytes, qsizetype pieceBytes)
{
    pieceBytes = std::max<qsizetype>(pieceBytes, 1);
    LineScan scan;
    const QByteArrayView text(fileBytes);
    for (qsizetype at = 0; at < text.size() && !scan.overflowed(); at += pieceBytes)
        scan.take(text.sliced(at, std::min(pieceBytes, text.size() - at)));
    scan.finish();
    return LineTableBuilder::build(scan, std::make_unique<KeptBytes>(std::move(fileBytes)));
}

LineTable loadLineTable(const QuotePath &quotePath, qsizetype bufferBytes)
{
    QuoteFileReader reader(quotePath, bufferBytes);
    // A pipe or a device gives its bytes once: they are kept, up to the
    // size bound, for the lines read later. Spooling them to a file instead
    // would write one, which the program never does.
    const bool readsAgain = reader.readsAgain();
    QByteArray kept;
    LineScan scan;
    for (QByteArrayView piece = reader.next(); !piece.isEmpty() && !scan.overflowed(); piece = reader.next()) {
        if (!readsAgain) {
            if (kept.size() + piece.size() > kept.capacity())
                announceReadingMemory(ReadingMemory::FileBytes);
            kept.append(piece);
        }
        scan.take(piece);
    }
    scan.finish();
    if (reader.passedLimit()) {
        // Line by line, the 32,768th line would have been met before the end
        // of so much text; only a file that gets that far is "too large".
        if (scan.overflowed() || (scan.lineCount() == kMaxLineCount && scan.lastLineTerminated()))
            raiseFailure(ErrorCodes::Overflow);
        raiseFailure(ErrorCodes::OutOfMemory);
    }
    std::unique_ptr<TextSource> source;
    if (readsAgain)
        source = std::make_unique<OpenFile>(reader.takeFile());
    else
        source = std::make_unique<KeptBytes>(std::move(kept));
    return LineTableBuilder::build(scan, std::move(source));
}

} // namespace quoteshow
