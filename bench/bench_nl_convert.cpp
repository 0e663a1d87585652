// Converting one sparse LP of 1,000,000 matrix entries from a text nl file,
// with the converter's progress lines and model print going to a file (as
// standard output does when it is redirected). Prints the seconds for the
// library's read and for the whole conversion, and the bytes printed.
#include "instance_io/Kynl2kyil.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kColumns = 200000;
const int kRows = 100000;
const int kPerColumn = 5;

// min sum x_j subject to rows of entries 1..9, 0 <= x <= 10, rows >= 1.
std::string writeModel(const std::string& name)
{
    std::ofstream out(name);
    const long long entries = static_cast<long long>(kColumns) * kPerColumn;
    out << "g3 1 1 0\n " << kColumns << " " << kRows << " 1 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n "
        << entries << " " << kColumns << "\n 0 0\n 0 0 0 0 0\n";
    for (int i = 0; i < kRows; ++i)
        out << "C" << i << "\nn0\n";
    out << "O0 0\nn0\nr\n";
    for (int i = 0; i < kRows; ++i)
        out << "2 1\n";
    out << "b\n";
    for (int j = 0; j < kColumns; ++j)
        out << "0 0 10\n";
    out << "k" << kColumns - 1 << "\n";
    for (int j = 1; j < kColumns; ++j)
        out << static_cast<long long>(j) * kPerColumn << "\n";
    // Column j has its entries in rows (j * 7 + t * 13) mod kRows; grouped by row.
    std::vector<std::vector<std::pair<int, int>>> rows(kRows);
    for (int j = 0; j < kColumns; ++j)
        for (int t = 0; t < kPerColumn; ++t)
            rows[static_cast<std::size_t>((static_cast<long long>(j) * 7 + t * 13) % kRows)].push_back({j, 1 + (j + t) % 9});
    for (int i = 0; i < kRows; ++i) {
        out << "J" << i << " " << rows[static_cast<std::size_t>(i)].size() << "\n";
        for (const auto& entry : rows[static_cast<std::size_t>(i)])
            out << entry.first << " " << entry.second << "\n";
    }
    out << "G0 " << kColumns << "\n";
    for (int j = 0; j < kColumns; ++j)
        out << j << " 1\n";
    return name;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    const std::string file = writeModel("bench_nl_convert.nl");
    std::ofstream printed("bench_nl_convert.out");
    std::streambuf* saved = std::cout.rdbuf(printed.rdbuf());
    auto start = std::chrono::steady_clock::now();
    double readSeconds = 0, totalSeconds = 0;
    {
        Kynl2kyil converter(file);
        readSeconds = secondsSince(start);
        converter.createKyInstance();
        totalSeconds = secondsSince(start);
    }
    std::cout.rdbuf(saved);
    printed.close();
    std::ifstream size("bench_nl_convert.out", std::ios::ate);
    std::printf("nl conversion of %d columns, %d rows, %lld entries\n", kColumns, kRows,
                static_cast<long long>(kColumns) * kPerColumn);
    std::printf("  read by the library and checked: %.2f s\n", readSeconds);
    std::printf("  whole conversion with printing:   %.2f s (%.1f MB printed)\n", totalSeconds,
                static_cast<double>(size.tellg()) / 1e6);
    std::remove(file.c_str());
    std::remove("bench_nl_convert.out");
    return 0;
}
