/*
 * Checks the matrix class from element access through solvers, inverses and determinants to its
 * binary stream form, its display in a grid and its registered window message. Columns come before
 * rows in the constructor and in element access, and both count from 1, whereas FromRows and
 * ExpectRows let the expected values be written row by row as on paper. Failures are checked
 * through ExpectError, which compares the whole text. Where several methods solve the same
 * problem, they run on the same small systems with results worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geometry/dense_matrix.h"
#include "geometry/window_messages.h"

namespace pzw {
namespace {

// A matrix from its rows.
TMatrix FromRows(std::initializer_list<std::initializer_list<double>> aRows) {
    // The first row sets the number of columns. A longer row would lose its surplus without
    // notice, because writes outside the matrix are ignored.
    const int rows = static_cast<int>(aRows.size());
    const int cols = rows == 0 ? 0 : static_cast<int>(aRows.begin()->size());
    TMatrix m(cols, rows);
    int y = 1;
    for (const auto& row : aRows) {
        int x = 1;
        for (double value : row) m.setvalues(x++, y, value);
        ++y;
    }
    return m;
}

TMatrix Column(std::initializer_list<double> aValues) {
    TMatrix v(1, static_cast<int>(aValues.size()));
    int y = 1;
    for (double value : aValues) v.setvalues(1, y++, value);
    return v;
}

// The size is compared before the elements, since reads outside the matrix give 0 and could pass
// for real values. A failed ASSERT leaves only this function; the calling test goes on.
void ExpectRows(const TMatrix& m, std::initializer_list<std::initializer_list<double>> aRows,
                double tol = 1e-12) {
    ASSERT_EQ(m.RowCount(), static_cast<int>(aRows.size()));
    int y = 1;
    for (const auto& row : aRows) {
        ASSERT_EQ(m.ColCount(), static_cast<int>(row.size()));
        int x = 1;
        for (double value : row) {
            EXPECT_NEAR(m.Items(x, y), value, tol) << "column " << x << ", row " << y;
            ++x;
        }
        ++y;
    }
}

// Passes only if the action throws E, or a type derived from it, with exactly this text. Other
// exceptions are not caught here and fail the test through GoogleTest.
template <typename E, typename F>
void ExpectError(F&& aAction, const std::string& aText) {
    try {
        aAction();
        ADD_FAILURE() << "no error, expected \"" << aText << "\"";
    } catch (const E& error) {
        EXPECT_EQ(std::string(error.what()), aText);
    }
}

TEST(DenseMatrix, ReadsOutsideAreZeroAndWritesOutsideAreIgnored) {
    TMatrix m(2, 2);
    m.FillMatrixWithValue(7);
    // Columns 0 and 3 lie just outside on either side. The last check shows that no neighbouring
    // element took the 5 instead.
    m.setvalues(0, 1, 5);
    m.setvalues(3, 1, 5);
    EXPECT_EQ(m.getvalues(0, 1), 0);
    EXPECT_EQ(m.getvalues(3, 1), 0);
    ExpectRows(m, {{7, 7}, {7, 7}});
}

TEST(DenseMatrix, FillModesCountRowByRow) {
    TMatrix m(2, 3);
    // Mode 2 counts up and mode 3 counts down to 1, row by row. Mode 1 gives ones on the diagonal,
    // also when the matrix is not square.
    m.FillMatrix(2);
    ExpectRows(m, {{1, 2}, {3, 4}, {5, 6}});
    m.FillMatrix(3);
    ExpectRows(m, {{6, 5}, {4, 3}, {2, 1}});
    m.FillMatrix(1);
    ExpectRows(m, {{1, 0}, {0, 1}, {0, 0}});
    // An unknown mode leaves the content as it was.
    m.FillMatrix(9);
    ExpectRows(m, {{1, 0}, {0, 1}, {0, 0}});
    // Mode 4 fills in random whole numbers, so only the range from 0 to 5 can be checked.
    m.FillMatrix(4);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 2; ++x) {
            const double value = m.Items(x, y);
            EXPECT_TRUE(value >= 0 && value <= 5 && value == std::floor(value)) << value;
        }
    }
}

TEST(DenseMatrix, ShapeEditing) {
    TMatrix m(1, 5);
    m.FillMatrix(2);
    // The two limits may come in either order, and both rows are included: rows 2 to 4 go, leaving
    // 1 and 5.
    m.DeleteRows(4, 2);
    ExpectRows(m, {{1}, {5}});
    m.RecreateMatrix(1, 5);
    m.FillMatrix(2);
    // A limit beyond the last row stops at that row, so rows 2 to 5 are deleted.
    m.DeleteRows(2, 9);
    ExpectRows(m, {{1}});

    TMatrix n(2, 2);
    n.FillMatrix(2);
    // One past the end is treated differently for the two directions: InsertRow does nothing
    // there, while InsertCol appends a column. AddRow is the way to append a row.
    n.InsertRow(3);
    EXPECT_EQ(n.RowCount(), 2);
    n.InsertCol(3);
    ExpectRows(n, {{1, 2, 0}, {3, 4, 0}});
    n.InsertRow(1);
    n.InsertCol(1);
    ExpectRows(n, {{0, 0, 0, 0}, {0, 1, 2, 0}, {0, 3, 4, 0}});
    n.DeleteCol(1);
    n.DeleteRow(1);
    // A column that does not exist is ignored.
    n.DeleteCol(7);
    ExpectRows(n, {{1, 2, 0}, {3, 4, 0}});
    n.AddRow();
    // The new zero row goes to the top and (1, 2, 0) to the bottom; exchanging the columns then
    // turns that into (2, 1, 0).
    n.ExchangeRows(1, 3);
    n.ExchangeCols(1, 2);
    ExpectRows(n, {{0, 0, 0}, {4, 3, 0}, {2, 1, 0}});
}

TEST(DenseMatrix, ArithmeticAndItsErrors) {
    TMatrix a = FromRows({{1, 2}, {3, 4}});
    const TMatrix b = FromRows({{1, 1}, {1, 1}});
    a.AddMatrix(b);
    ExpectRows(a, {{2, 3}, {4, 5}});
    a.SubMatrix(b);
    a.MulMatrixPerDouble(2);
    ExpectRows(a, {{2, 4}, {6, 8}});
    ExpectError<EDivByZero>([&] { a.DivMatrixPerDouble(0); },
                            "Evaluting Can't Complete Because Deviding By Zero");
    // The error comes before any element is changed.
    ExpectRows(a, {{2, 4}, {6, 8}});

    // Equal column counts are not enough for adding: 3 rows against 4 is an error.
    TMatrix wide(2, 3), wider(2, 4);
    ExpectError<EMathError>([&] { wide.AddMatrix(wider); }, "Appliyng Matrix Not Same Size");

    // (1 2 3; 4 5 6) x (7; 8; 9) = (50; 122).
    TMatrix product;
    // The product is written into the object the method is called on, which takes on the size of
    // the result, here one column and two rows. The operands stay unchanged.
    product.MulMatrix(FromRows({{1, 2, 3}, {4, 5, 6}}), Column({7, 8, 9}));
    ExpectRows(product, {{50}, {122}});
    ExpectError<EMathError>(
        [&] {
            product.MulMatrix(FromRows({{1, 2}}), FromRows({{1, 2}}));
        },
        "Diese Matrizen können nicht multipliziert werden");
}

TEST(DenseMatrix, Blocks) {
    TMatrix m(3, 3);
    m.FillMatrix(2);
    std::unique_ptr<TMatrix> part;
    // The part is a new matrix owned by the pointer: columns 2 to 3 of rows 2 to 3.
    m.TakeMatrixPart(2, 2, 3, 3, part);
    ASSERT_NE(part, nullptr);
    ExpectRows(*part, {{5, 6}, {8, 9}});
    TMatrix target(3, 2);
    // Takes columns 1 to 2 of row 1 and puts them into the target with the upper left element at
    // column 2, row 2.
    m.TakePartsOfMatrixPart(1, 1, 2, 1, 2, 2, 0, 0, target);
    ExpectRows(target, {{0, 0, 0}, {0, 1, 2}});
    target.PlaceMatrixPart(*part, 3, 1);  // one column fits
    ExpectRows(target, {{0, 0, 5}, {0, 1, 8}});
    // Adds to what is there: 1 + 5 = 6 and 8 + 6 = 14. The second row of the part falls below the
    // target and is dropped.
    target.AddAndPlaceMatrixPart(*part, 2, 2);
    ExpectRows(target, {{0, 0, 5}, {0, 6, 14}});
}

// A x = b, for each solver.
TEST(DenseMatrix, OneByOneSystemWithEverySolver) {
    // x starts out empty here and in the tests below; the solver gives it its size.
    for (int solver = 0; solver < 3; ++solver) {
        TMatrix a = FromRows({{4}});
        TMatrix x;
        const TMatrix b = Column({8});
        if (solver == 0) a.DreieckSolve(b, x);
        if (solver == 1) a.DreieckSolve_WithPivot(b, x);
        if (solver == 2) a.CholeskySolve(&b, x);
        ExpectRows(x, {{2}});
    }
}

TEST(DenseMatrix, PivotedSolveExchangesRows) {
    TMatrix a = FromRows({{0, 1}, {1, 1}});
    TMatrix x;
    const TMatrix b = Column({1, 2});
    // The element at the top left is 0, so the rows have to be exchanged: x2 = 1 from the one and
    // x1 + x2 = 2 from the other. The right side b keeps its own order.
    a.DreieckSolve_WithPivot(b, x);
    ExpectRows(x, {{1}, {1}});
    ExpectRows(b, {{1}, {2}});

    TMatrix plain = FromRows({{0, 1}, {1, 1}});
    // Without pivoting the same system divides by 0. No error is thrown; the only sign is a result
    // that is not finite.
    plain.DreieckSolve(b, x);
    EXPECT_FALSE(std::isfinite(x.Items(1, 1)) && std::isfinite(x.Items(1, 2)));
}

TEST(DenseMatrix, SolversAgreeOnAThreeByThreeSystem) {
    // Symmetric positive definite; the solution (1, 2, 3) worked by hand: b = A (1, 2, 3).
    for (int solver = 0; solver < 3; ++solver) {
        // The matrix is set up again for each solver, so that none starts from what an earlier one
        // left behind.
        TMatrix a = FromRows({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}});
        const TMatrix b = Column({6, 10, 8});
        TMatrix x;
        if (solver == 0) a.DreieckSolve(b, x);
        if (solver == 1) a.DreieckSolve_WithPivot(b, x);
        if (solver == 2) a.CholeskySolve(&b, x);
        ExpectRows(x, {{1}, {2}, {3}}, 1e-12);
    }
    TMatrix a = FromRows({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}});
    // Splits CholeskySolve into two steps: the factor replaces the content of a and can then serve
    // for a right side in CholeskyExecution. L22 comes from 3 - 0.5 * 0.5 = 11 / 4.
    a.CholeskyPreparation();
    // L of A = L L^T: L11 = 2, L21 = 1/2, L22 = sqrt(11/4); the upper triangle mirrors it.
    EXPECT_NEAR(a.Items(1, 1), 2, 1e-15);
    EXPECT_NEAR(a.Items(1, 2), 0.5, 1e-15);
    EXPECT_NEAR(a.Items(2, 1), 0.5, 1e-15);
    EXPECT_NEAR(a.Items(2, 2), std::sqrt(11.0 / 4), 1e-15);
    TMatrix x;
    const TMatrix b = Column({6, 10, 8});
    a.CholeskyExecution(&b, x);
    ExpectRows(x, {{1}, {2}, {3}});
    // Brought to one row so that the next call can be seen to leave x alone; a solution would have
    // three rows.
    x.RecreateMatrix(1, 1);
    a.CholeskyExecution(nullptr, x);
    EXPECT_EQ(x.RowCount(), 1);
}

TEST(DenseMatrix, SolverErrors) {
    TMatrix x;
    // Column 1 holds only zeros, so no exchange of rows can supply a pivot. The number in the text
    // is the diagonal position.
    TMatrix zeroColumn = FromRows({{0, 1}, {0, 2}});
    ExpectError<EMathError>(
        [&] {
            zeroColumn.DreieckSolve_WithPivot(Column({1, 2}), x);
        },
        "Null-Wert in der Matrixdiagonalen 1");
    TMatrix nonSquare(2, 3);
    ExpectError<EMathError>([&] { nonSquare.DreieckSolve(Column({1, 2, 3}), x); }, "Matrix Not Square.");
    // The matrix itself is square here; a right side with 3 rows for 2 unknowns is reported with
    // the same text.
    TMatrix square(2, 2);
    ExpectError<EMathError>(
        [&] {
            square.DreieckSolve_WithPivot(Column({1, 2, 3}), x);
        },
        "Matrix Not Square.");
    ExpectError<EMathError>([&] { nonSquare.InvertMatrix(); }, "Matrix Not Square.");
    ExpectError<EMathError>([&] { nonSquare.CholeskyPreparation(); }, "Matrix Not Square.");
    // None of the failed calls gave x a size.
    EXPECT_EQ(x.RowCount(), 0);
}

TEST(DenseMatrix, CholeskyLimitIsInclusive) {
    const std::string singular = "Die Matrix ist singulär und kann nicht zerlegt werden";
    // For the top left element the pivot is the matrix value itself, so the limit can be hit
    // exactly: 1e-8 is accepted, the next smaller double is not. Zero and negative values fail the
    // same check before a root could be taken of them.
    const std::vector<std::pair<double, bool>> cases{
        {1e-8, true}, {std::nextafter(1e-8, 0.0), false}, {0, false}, {-4, false}};
    for (const auto& [pivot, accepted] : cases) {
        for (int variant = 0; variant < 2; ++variant) {
            TMatrix a = FromRows({{pivot, 0}, {0, 1}});
            TMatrix x;
            const TMatrix b = Column({1, 1});
            try {
                if (variant == 0) a.CholeskySolve(&b, x);
                if (variant == 1) a.CholeskyPreparation();
                // Reached only when nothing was thrown, so a pivot that should have been refused
                // fails here.
                EXPECT_TRUE(accepted) << pivot;
            } catch (const EMathError& error) {
                EXPECT_FALSE(accepted) << pivot;
                EXPECT_EQ(std::string(error.what()), singular);
            }
        }
    }
    TMatrix identity(3, 3);
    identity.FillMatrix(1);
    TMatrix x;
    const TMatrix b = Column({3, -1, 2});
    identity.CholeskySolve(&b, x);
    ExpectRows(x, {{3}, {-1}, {2}});
}

TEST(DenseMatrix, BothInversions) {
    for (int method = 0; method < 2; ++method) {
        // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is (6, -7; -2, 4) / 10.
        TMatrix m = FromRows({{4, 7}, {2, 6}});
        if (method == 0) m.InvertMatrix();
        if (method == 1) m.InvertMatrix_LongWay();
        ExpectRows(m, {{0.6, -0.7}, {-0.2, 0.4}}, 1e-15);
    }
    TMatrix swap = FromRows({{0, 1}, {1, 0}});
    // The long way copes with a zero on the diagonal. InvertMatrix divides by it and returns
    // values that are not finite, again without an error.
    swap.InvertMatrix_LongWay();
    ExpectRows(swap, {{0, 1}, {1, 0}});
    TMatrix zeroPivot = FromRows({{0, 1}, {1, 0}});
    zeroPivot.InvertMatrix();
    EXPECT_FALSE(std::isfinite(zeroPivot.Items(1, 1)));

    // A 3 x 3 inverse checked by its product with the original.
    const TMatrix original = FromRows({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}});
    for (int method = 0; method < 2; ++method) {
        TMatrix inverse;
        inverse.CopyFromMatrix(original);
        if (method == 0) inverse.InvertMatrix();
        if (method == 1) inverse.InvertMatrix_LongWay();
        TMatrix product;
        product.MulMatrix(original, inverse);
        ExpectRows(product, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-14);
    }
}

TEST(DenseMatrix, Determinants) {
    struct Case {
        TMatrix m;
        double det;
    };
    // A zero row gives 0 wherever it stands, and a zero in the top left corner must not:
    // exchanging the two rows of the identity gives -1. The last one is 2 * (4 - 1) - 1 * 2 = 4.
    const std::vector<Case> cases{{FromRows({{1, 2}, {3, 4}}), -2},
                                  {FromRows({{1, 2}, {0, 0}}), 0},
                                  {FromRows({{0, 0}, {1, 2}}), 0},
                                  {FromRows({{0, 1}, {1, 0}}), -1},
                                  {FromRows({{5}}), 5},
                                  {FromRows({{2, 0, 1}, {1, 3, 2}, {1, 1, 1}}), 0},  // 2(1) - 0 + 1(-2)
                                  {FromRows({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}), 4}};
    for (const Case& c : cases) {
        // Both methods run on the same constant matrix, one after the other, and have to agree.
        EXPECT_NEAR(static_cast<double>(c.m.GetDeterminante()), c.det, 1e-12);
        EXPECT_NEAR(static_cast<double>(c.m.GetDeterminate_2()), c.det, 1e-12);
    }
    const TMatrix m = FromRows({{1, 2}, {3, 4}});
    (void)m.GetDeterminante();
    ExpectRows(m, {{1, 2}, {3, 4}});
}

TEST(DenseMatrix, StreamFormIsRowByRow) {
    TMatrix m(2, 3);
    m.FillMatrix(2);
    std::ostringstream out;
    m.SaveToStream(out);
    const std::string bytes = out.str();
    // 16 bytes of header and 6 elements of 8 bytes each.
    ASSERT_EQ(bytes.size(), 64U);
    const std::vector<unsigned char> head{0x03, 0x4D, 0x4D, 0x45, 0x52, 0x25, 0x01, 0x01,
                                          0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 16), head);
    // The element 2 (row 1, column 2) as a little-endian double: 00 .. 00 40.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 8 + 7]), 0x40);
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 8 + 6]), 0x00);
    // The element 3 (row 2, column 1): 3.0 is 0x4008000000000000.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 16 + 7]), 0x40);
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 16 + 6]), 0x08);

    // Reading stops after the last element, so a matrix may be followed by other data in the same
    // stream.
    std::istringstream in(bytes + "trailing data");
    TMatrix back;
    back.LoadFromStream(in);
    ExpectRows(back, {{1, 2}, {3, 4}, {5, 6}}, 0);
}

TEST(DenseMatrix, BrokenStreamsAreRefusedAndChangeNothing) {
    TMatrix m(2, 3);
    m.FillMatrix(2);
    std::ostringstream out;
    m.SaveToStream(out);
    const std::string good = out.str();
    // Returns a copy of the good stream with one byte replaced, so each case has a single defect.
    const auto withByte = [&good](std::size_t aIndex, char aValue) {
        std::string bytes = good;
        bytes[aIndex] = aValue;
        return bytes;
    };
    // Pairs of stream and expected error. Cutting at 40 bytes leaves the header and three of the
    // six elements; cutting at 10 falls inside the header.
    const std::vector<std::pair<std::string, std::string>> cases{
        {withByte(3, 'F'), "Wrong signature of matrix"},
        {withByte(4, 0x53), "Wrong header of matrix"},
        {withByte(6, 0x02), "Version of file not supported"},
        {good.substr(0, 40), "Matrix stream ends before its last element"},
        {good.substr(0, 10), "Matrix stream ends before its header"},
        {withByte(11, static_cast<char>(0x80)), "Matrix stream with a negative size"},
        // A header that announces far more elements than the stream holds.
        {withByte(14, 0x7F), "Matrix stream ends before its last element"}};
    for (const auto& [bytes, text] : cases) {
        // The target holds a value of its own and must keep both size and content, so the loader
        // may change the matrix only after the whole stream has proved readable. The oversized
        // header must also end in this error and not in a failed allocation.
        TMatrix target(1, 1);
        target.setvalues(1, 1, 42);
        std::istringstream in(bytes);
        ExpectError<EMatrixStreamError>([&] { target.LoadFromStream(in); }, text);
        ExpectRows(target, {{42}});
    }
}

TEST(DenseMatrix, FileRoundTrip) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pzw_dense_matrix_test.mat";
    TMatrix m = FromRows({{1.5, -2}, {1e300, 0.1}});
    m.SaveToFile(file.string());
    TMatrix back;
    back.LoadFromFile(file.string());
    // Compared without tolerance: the elements are stored in binary, so even 0.1 and 1e300 return
    // bit for bit.
    ExpectRows(back, {{1.5, -2}, {1e300, 0.1}}, 0);
    // Saving must not leave a .tmp file beside the result.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    // A file that no longer exists is reported with the same error type as a broken stream.
    EXPECT_THROW(back.LoadFromFile(file.string()), EMatrixStreamError);
}

// Stands in for a real grid and keeps the sizes and texts it is given, keyed by column and then
// row.
class RecordingGrid : public IMatrixGrid {
  public:
    void SetColCount(int aCount) override { cols = aCount; }
    void SetRowCount(int aCount) override { rows = aCount; }
    void SetCell(int aCol, int aRow, const std::string& aText) override { cells[{aCol, aRow}] = aText; }
    int cols = 0, rows = 0;
    std::map<std::pair<int, int>, std::string> cells;
};

TEST(DenseMatrix, GridShowsFiveSignificantDigitsWithEightDecimals) {
    TMatrix m = FromRows({{1.0 / 3, -2.5}, {123456.0, 12.3456789}});
    RecordingGrid grid;
    // The offsets of 1 leave the first grid column and row free, so the 2 x 2 matrix needs 3 of
    // each, and element (1, 1) lands in cell (1, 1), counted from 0.
    m.FillGridWithMatrix(&grid, 1, 1, ',');
    EXPECT_EQ(grid.cols, 3);
    EXPECT_EQ(grid.rows, 3);
    // Values are first rounded to five significant digits and then padded to eight decimals:
    // 12.3456789 becomes 12.346 and then 12,34600000. 123456 has too many digits before the
    // decimal sign and appears with an exponent, unpadded.
    EXPECT_EQ(grid.cells[std::make_pair(1, 1)], "0,33333000");
    EXPECT_EQ(grid.cells[std::make_pair(2, 1)], "-2,50000000");
    EXPECT_EQ(grid.cells[std::make_pair(1, 2)], "1,2346E+05");
    EXPECT_EQ(grid.cells[std::make_pair(2, 2)], "12,34600000");
    // A missing grid is accepted and nothing is shown.
    m.FillGridWithMatrix(nullptr, 0, 0);
}

TEST(DenseMatrix, TheCalculationMessageIsRegisteredAtStartUp) {
    // A name first asked for now is numbered after every name registered before main ran.
    const unsigned later = RegisterWindowMessage("a message first asked for by this test");
    const unsigned message = MatrixInCalcMessage();
    // Registered window messages are numbered from 0xC000 upwards.
    EXPECT_GE(message, 0xC000u);
    EXPECT_LT(message, later);
    // Asking for a known name again returns the number it already has.
    EXPECT_EQ(RegisterWindowMessage("MATRIX_INCALC"), message);
}

}  // namespace
}  // namespace pzw
