#pragma once

#include <string>

class KyBufferedOutput;
class KyInstance;

// Turns an instance into KyiL text that the KyiL reader reads back into an
// equal instance. Attributes equal to the reader's defaults are left out,
// runs of equal variables, objectives and constraints become one element
// with mult, and number lists are compressed with mult and incr (or written
// as Base64). Stored texts are copied unchanged, without entity references.
// The time domain is never written.
class KyiLWriter {
public:
    KyiLWriter();
    ~KyiLWriter();
    KyiLWriter(const KyiLWriter&) = delete;
    KyiLWriter& operator=(const KyiLWriter&) = delete;

    // The whole document; the empty text for a null instance. Reads the
    // instance without changing it; the instance stays the caller's.
    std::string writeKyiL(const KyInstance* instance);
    // The same text written to out as it is made, never held whole;
    // nothing for a null instance.
    void writeKyiL(const KyInstance* instance, KyBufferedOutput& out);

private:
    const KyInstance* m_instance;

public:
    // start, rowIdx, colIdx and value as Base64 blocks instead of el lists.
    bool writeBase64;
    // A line break after each element line.
    bool addWhiteSpace;
};
