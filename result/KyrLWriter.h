#pragma once

#include <string>

class KyResult;

// Turns a result document into KyrL text. Absent parts and most default
// values are left out; texts are written with XML entity references.
class KyrLWriter {
public:
    KyrLWriter();
    ~KyrLWriter();
    KyrLWriter(const KyrLWriter&) = delete;
    KyrLWriter& operator=(const KyrLWriter&) = delete;

    // The whole document; the empty text for a null result. Reads the
    // result without changing it; the result stays the caller's.
    std::string writeKyrL(KyResult* result);

private:
    KyResult* m_result;
    bool writeBase64;
    bool addWhiteSpace;
};
