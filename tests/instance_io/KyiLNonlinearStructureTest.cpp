// Documents with nonlinear and quadratic sections, read and taken through
// the tree maps, the Jacobian structure and the algebraic print. The
// documents are the reader fuzz target's seeds.
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string seed(const std::string& name) {
    FileUtil files;
    return files.getFileAsString((std::string(KY_SOURCE_DIR "/fuzz/corpus/fuzz_kyil_reader/") + name).c_str());
}

template <class T>
std::vector<T> asVector(const T* array, int n) {
    return std::vector<T>(array, array + n);
}

struct Case {
    const char* file;
    std::string model;
    std::vector<int> starts;
    std::vector<int> indexes;
};

TEST(KyiLNonlinearStructure, SeedsReadPrintAndGiveTheirJacobian) {
    const std::vector<Case> cases = {
        {"quadratic_only.kyil",
         "\nObjectives:\n"
         "min 1*x_0 + 1*x_1 + ((.5*x_1)*x_1)\n"
         "\nConstraints:\n"
         "1*x_0 + 2*x_1 + (((2*x_0)*x_1) + ((0*x_2)*x_2)) <= 4  \n"
         "0 <= 4*x_1\n"
         "\nVariables:\n"
         "x_0 Type = C  Lower Bound =  0  Upper Bound =  INF\n"
         "x_1 Type = C  Lower Bound =  0  Upper Bound =  INF\n"
         "x_2 Type = C  Lower Bound =  0  Upper Bound =  INF\n",
         {0, 3, 4},
         {0, 1, 2, 1}},
        // Row 0 has two nl entries and a quadratic term; rows 1 and -2 only
        // quadratic terms, which the tree map (and so the print) leaves out.
        {"nonlinear_rows.kyil",
         "\nObjectives:\n"
         "max \n"
         "min 2*x_4 + ((2*x_0))^2\n"
         "\nConstraints:\n"
         "3*x_0 + 2*x_3 + (((x_3*x_2) + ln( (x_1 + 1))) + ((0*x_3)*x_3)) = 1  \n"
         "0*x_3 <= 5  \n"
         "-2 <= 1*x_4 + -1*x_1 + max(x_4 , (x_1 ^ 2))\n"
         "\nVariables:\n"
         "x_0 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n"
         "x_1 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n"
         "x_2 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n"
         "x_3 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n"
         "x_4 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n",
         {0, 4, 7, 9},
         {0, 1, 2, 3, 3, 1, 4, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KyiLReader reader;
        KyInstance* instance = reader.readKyiL(seed(c.file));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->printModel(), c.model);
        const SparseJacobianMatrix* jacobian = instance->getJacobianSparsityPattern();
        EXPECT_EQ(asVector(jacobian->starts, jacobian->startCount), c.starts);
        EXPECT_EQ(asVector(jacobian->indexes, jacobian->valueCount), c.indexes);
    }
}

}  // namespace
