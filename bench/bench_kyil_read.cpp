// Reading one sparse LP of 1,200,000 nonzeros as a KyiL document (one el per
// entry, as a modelling tool writes it) with KyiLReader, and as an MPS file
// with CoinMpsIO, in the same run. Prints seconds, MB/s and the ratio; the
// goal is a KyiL read in at most half the CoinMpsIO time.
#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"

#include <CoinMpsIO.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes one random LP, holds it as KyiL text in a string and as an MPS file in the current folder,
// then times both readers on it and prints their rates and the ratio. Both forms come from the
// same Model, so the two readers must find the same number of nonzeros; a difference ends the run
// with an error. The KyiL read starts from memory, while the MPS read includes getting the file
// from disk. The time of a reader is the best of its repetitions.
const int kColumns = 200000;
const int kRows = 100000;
const int kPerColumn = 6;
const int kRepetitions = 3;

// The matrix is stored by column: the entries of column j are those from starts[j] up to but not
// including starts[j + 1], in rows and values alike.
struct Model {
    std::vector<double> columnLower, columnUpper, objective, rowLower, rowUpper;
    std::vector<int> starts, rows;
    std::vector<double> values;
    std::vector<std::string> columnNames, rowNames;
};

// Nonzero coefficients with a few decimals, so that both formats hold them
// exactly (MPS files leave zeros out).
double someValue(std::mt19937& random, int scale) {
    // The range starts at 1, so no coefficient is zero. Even draws are positive and odd ones
    // negative: 2500 at scale 1000 gives 2.5, and 37 at scale 100 gives -0.37.
    const int digits = std::uniform_int_distribution<int>(1, 9999)(random);
    return (digits % 2 == 0 ? digits : -digits) / static_cast<double>(scale);
}

Model makeModel() {
    // The fixed seed gives the same model in every run with the same standard library, so times
    // can be compared between runs.
    std::mt19937 random(12345);
    Model model;
    const double infinity = std::numeric_limits<double>::max();
    for (int j = 0; j < kColumns; ++j) {
        model.columnLower.push_back(0);
        // Every seventh column has no upper bound, the others one from 10 to 99: column 14 is
        // unbounded, column 15 gets 25.
        model.columnUpper.push_back(j % 7 == 0 ? infinity : 10 + j % 90);
        model.objective.push_back(someValue(random, 100));
        model.columnNames.push_back("x" + std::to_string(j));
        // Taken before the column's rows are added, so this is the index of its first entry, 6 j.
        model.starts.push_back(static_cast<int>(model.rows.size()));
        std::vector<int> column;
        // A row already drawn is drawn again, so the column ends with six different rows and no
        // place in the matrix is given twice.
        while (static_cast<int>(column.size()) < kPerColumn) {
            const int row = std::uniform_int_distribution<int>(0, kRows - 1)(random);
            if (std::find(column.begin(), column.end(), row) == column.end()) column.push_back(row);
        }
        std::sort(column.begin(), column.end());
        for (int row : column) {
            model.rows.push_back(row);
            model.values.push_back(someValue(random, 1000));
        }
    }
    // The closing start, equal to the number of entries, marks where the last column ends.
    model.starts.push_back(static_cast<int>(model.rows.size()));
    for (int i = 0; i < kRows; ++i) {
        // Rows go in threes: the first has only an upper bound, the second only a lower one, the
        // third both. Row 5 is of the third kind, from -105 to 105; no row is without any bound.
        model.rowLower.push_back(i % 3 == 0 ? -infinity : -100 - i % 50);
        model.rowUpper.push_back(i % 3 == 1 ? infinity : 100 + i % 70);
        model.rowNames.push_back("c" + std::to_string(i));
    }
    return model;
}

std::string kyilText(const Model& model) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kyil>\n<instanceHeader>\n<name>bench</name>\n"
        << "</instanceHeader>\n<instanceData>\n<variables numberOfVariables=\"" << kColumns << "\">\n";
    for (int j = 0; j < kColumns; ++j) {
        out << "<var name=\"" << model.columnNames[j] << "\"";
        // An unbounded column is written by leaving out ub, not by writing the largest double.
        if (model.columnUpper[j] != std::numeric_limits<double>::max())
            out << " ub=\"" << ky_dtoa_format(model.columnUpper[j]) << "\"";
        out << "/>\n";
    }
    out << "</variables>\n<objectives numberOfObjectives=\"1\">\n<obj maxOrMin=\"min\" numberOfObjCoef=\""
        << kColumns << "\">\n";
    for (int j = 0; j < kColumns; ++j)
        out << "<coef idx=\"" << j << "\">" << ky_dtoa_format(model.objective[j]) << "</coef>\n";
    out << "</obj>\n</objectives>\n<constraints numberOfConstraints=\"" << kRows << "\">\n";
    for (int i = 0; i < kRows; ++i)
        out << "<con name=\"" << model.rowNames[i] << "\" lb=\"" << ky_dtoa_format(model.rowLower[i]) << "\" ub=\""
            << ky_dtoa_format(model.rowUpper[i]) << "\"/>\n";
    out << "</constraints>\n<linearConstraintCoefficients numberOfValues=\"" << model.values.size() << "\">\n<start>\n";
    for (int start : model.starts) out << "<el>" << start << "</el>\n";
    out << "</start>\n<rowIdx>\n";
    for (int row : model.rows) out << "<el>" << row << "</el>\n";
    out << "</rowIdx>\n<value>\n";
    for (double value : model.values) out << "<el>" << ky_dtoa_format(value) << "</el>\n";
    out << "</value>\n</linearConstraintCoefficients>\n</instanceData>\n</kyil>\n";
    return out.str();
}

void writeMps(const Model& model, const std::string& file) {
    // The first argument says that the matrix is ordered by column. Passing null for the column
    // lengths tells CoinPackedMatrix that there are no gaps, so it takes them from the starts.
    const CoinPackedMatrix matrix(true, kRows, kColumns, static_cast<CoinBigIndex>(model.values.size()),
                                  model.values.data(), model.rows.data(), model.starts.data(), nullptr);
    CoinMpsIO mps;
    mps.messageHandler()->setLogLevel(0);
    // The model marks a missing bound with the largest double, so the writer must use the same
    // value as its infinity; otherwise such bounds would count as real numbers.
    mps.setInfinity(std::numeric_limits<double>::max());
    // The null after the objective is the integrality list: all columns are continuous.
    mps.setMpsData(matrix, std::numeric_limits<double>::max(), model.columnLower.data(), model.columnUpper.data(),
                   model.objective.data(), nullptr, model.rowLower.data(), model.rowUpper.data(), model.columnNames,
                   model.rowNames);
    mps.writeMps(file.c_str());
}

std::size_t fileSize(const std::string& file) {
    // Opening at the end makes the read position equal to the size in bytes.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(in.tellg());
}

// The best of a few runs, in seconds.
template <class Run>
double bestSeconds(Run run) {
    // Other load on the machine can only add time, so the smallest figure is the least disturbed
    // one. The callable must do the whole read, since it is called again for each repetition.
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < kRepetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(stop - start).count());
    }
    return best;
}

void report(const char* what, double seconds, std::size_t bytes) {
    // 60,000,000 bytes in 0.5 s print as 120.0 MB/s, a megabyte being 10^6 bytes.
    std::printf("%-34s %8.3f s %9.1f MB/s  (%.1f MB)\n", what, seconds, bytes / 1e6 / seconds, bytes / 1e6);
}

} // namespace

int main() {
  try {
    const Model model = makeModel();
    const std::string kyil = kyilText(model);
    const std::string mpsFile = "bench_kyil_read.mps";
    writeMps(model, mpsFile);
    const std::size_t mpsBytes = fileSize(mpsFile);
    std::printf("model: %d columns, %d rows, %zu nonzeros\n", kColumns, kRows, model.values.size());

    // The counts live outside the timed lambdas so that they can be compared after the runs.
    int kyilValues = 0;
    // The reader is made inside the lambda, so each repetition starts with a new one and its
    // construction and destruction are timed too.
    const double kyilSeconds = bestSeconds([&] {
        KyiLReader reader;
        kyilValues = reader.readKyiL(kyil)->instanceData->linearConstraintCoefficients->numberOfValues;
    });
    int mpsValues = 0;
    const double mpsSeconds = bestSeconds([&] {
        CoinMpsIO mps;
        mps.messageHandler()->setLogLevel(0);
        if (mps.readMps(mpsFile.c_str(), "mps") != 0) throw ErrorClass("the MPS file did not read");
        mpsValues = mps.getNumElements();
    });
    std::remove(mpsFile.c_str());
    if (kyilValues != mpsValues) throw ErrorClass("the two reads disagree on the number of nonzeros");

    report("KyiLReader::readKyiL (text)", kyilSeconds, kyil.size());
    report("CoinMpsIO::readMps (file)", mpsSeconds, mpsBytes);
    // Below 1 the KyiL read is the faster; 0.2 s against 0.5 s gives 0.40 and meets the goal.
    std::printf("ratio KyiL / MPS time: %.2f (goal: at most 0.50)\n", kyilSeconds / mpsSeconds);
    return 0;
  } catch (const ErrorClass& error) {
    std::cerr << error.message << "\n";
    return 1;
  }
}
