#pragma once

// A function recorded from the instance's expressions on a tape of the AD
// library (ADOL-C names its tapes by a tag). An instance owns at most one,
// through KyInstance::m_adFunction.
class KyADFunction {
public:
    explicit KyADFunction(short tapeTag) : tag(tapeTag) {}
    KyADFunction(const KyADFunction&) = delete;
    KyADFunction& operator=(const KyADFunction&) = delete;

    const short tag;
};
