/*
 * Implements a matrix of doubles stored as a list of columns and addressed from 1 as (column,
 * row), with solvers, inversion, determinants and a binary file form. In an equation system row r
 * is one equation and column c one unknown; the right-hand side and the solution each use a single
 * column. The solvers factorise the matrix in place, so its original values are gone afterwards,
 * and Substitute turns the factors into the solution. The determinants work on a copy.
 */
#include "geometry/dense_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <utility>

#include "geometry/window_messages.h"

namespace pzw {

namespace {

// Registered while the program starts, before main runs.
const unsigned gMatrixInCalcMessage = RegisterWindowMessage("MATRIX_INCALC");

const char* const kNotSquare = "Matrix Not Square.";
const char* const kSingular = "Die Matrix ist singulär und kann nicht zerlegt werden";
// Smallest value accepted under the square root of a pivot. It is absolute, so a regular matrix
// whose pivots are scaled below 1e-8 is rejected as well.
constexpr double kCholeskyLimit = 1e-8;
// Signature, header word and version open the stream in this order and are compared on loading; a
// change here makes existing files unreadable.
constexpr std::array<std::uint8_t, 4> kSignature{0x03, 0x4D, 0x4D, 0x45};
constexpr std::uint16_t kHeaderWord = 0x2552;
constexpr std::uint16_t kVersion = 0x0101;

// One generator with the default seed serves all matrices, so the random fills repeat from one
// program run to the next as long as the calls come in the same order.
std::minstd_rand& RandomGenerator() {
    static std::minstd_rand generator;
    return generator;
}

// Lowest byte first whatever the machine's own order: the word 0x2552 is written as 52 25.
void PutLittleEndian(std::ostream& aStream, std::uint64_t aValue, int aBytes) {
    for (int i = 0; i < aBytes; ++i) {
        aStream.put(static_cast<char>((aValue >> (8 * i)) & 0xFF));
    }
}

// Starts with the last byte, the most significant one, and so reverses PutLittleEndian.
std::uint64_t GetLittleEndian(const unsigned char* aBytes, int aCount) {
    std::uint64_t value = 0;
    for (int i = aCount - 1; i >= 0; --i) value = (value << 8) | aBytes[i];
    return value;
}

}  // namespace

unsigned MatrixInCalcMessage() {
    return gMatrixInCalcMessage;
}

// Reading outside the matrix gives 0, and setvalues ignores such a write; the two never report a
// wrong index.
double TMatrix::getvalues(int x, int y) const {
    if (x < 1 || x > Acol || y < 1 || y > Arow) return 0;
    return At(x, y);
}

void TMatrix::setvalues(int x, int y, double value) {
    if (x < 1 || x > Acol || y < 1 || y > Arow) return;
    At(x, y) = value;
}

// Existing values are discarded even when the size stays the same, and negative sizes become 0.
void TMatrix::RecreateMatrix(int x, int y) {
    Acol = std::max(x, 0);
    Arow = std::max(y, 0);
    AItems.assign(static_cast<std::size_t>(Acol), std::vector<double>(static_cast<std::size_t>(Arow), 0.0));
}

void TMatrix::AddRow() {
    for (auto& column : AItems) column.push_back(0.0);
    ++Arow;
}

void TMatrix::AddCOl() {
    AItems.emplace_back(static_cast<std::size_t>(Arow), 0.0);
    ++Acol;
}

// x runs from 1 to Arow and names the row before which the zeros go. A larger x does nothing, so a
// row at the end needs AddRow.
void TMatrix::InsertRow(int x) {
    if (x > Arow) return;
    for (auto& column : AItems) column.insert(column.begin() + (x - 1), 0.0);
    ++Arow;
}

// Accepts x from 1 to Acol + 1; the last value appends the column.
void TMatrix::InsertCol(int x) {
    AItems.insert(AItems.begin() + (x - 1), std::vector<double>(static_cast<std::size_t>(Arow), 0.0));
    ++Acol;
}

void TMatrix::DeleteRow(int x) {
    DeleteRows(x, x);
}

void TMatrix::DeleteCol(int x) {
    DeleteCols(x, x);
}

// The bounds are inclusive, may come in either order and are clipped at the end; the smaller must
// be at least 1. Rows 4 to 2 of a matrix with three rows become 2 to 3, and one row is left.
void TMatrix::DeleteRows(int StartDelIndex, int EndDelIndex) {
    if (StartDelIndex > EndDelIndex) std::swap(StartDelIndex, EndDelIndex);
    if (StartDelIndex > Arow) return;
    EndDelIndex = std::min(EndDelIndex, Arow);
    for (auto& column : AItems)
        column.erase(column.begin() + (StartDelIndex - 1), column.begin() + EndDelIndex);
    Arow -= EndDelIndex - StartDelIndex + 1;
}

void TMatrix::DeleteCols(int StartDelIndex, int EndDelIndex) {
    if (StartDelIndex > EndDelIndex) std::swap(StartDelIndex, EndDelIndex);
    if (StartDelIndex > Acol) return;
    EndDelIndex = std::min(EndDelIndex, Acol);
    AItems.erase(AItems.begin() + (StartDelIndex - 1), AItems.begin() + EndDelIndex);
    Acol -= EndDelIndex - StartDelIndex + 1;
}

void TMatrix::Exchange(int x, int y, int x2, int y2) {
    std::swap(At(x, y), At(x2, y2));
}

// Swaps whole column vectors without touching their elements, whereas ExchangeRows has to move one
// element in each column.
void TMatrix::ExchangeCols(int x1, int x2) {
    std::swap(AItems[static_cast<std::size_t>(x1 - 1)], AItems[static_cast<std::size_t>(x2 - 1)]);
}

void TMatrix::ExchangeRows(int y1, int y2) {
    for (int x = 1; x <= Acol; ++x) Exchange(x, y1, x, y2);
}

void TMatrix::FillMatrixWithValue(double z) {
    for (auto& column : AItems) std::fill(column.begin(), column.end(), z);
}

// Modes 0 to 3 give zeros, the identity, ascending and descending numbers; 4 and 5 draw at random,
// with repetitions possible. With 3 columns and 2 rows the element at column 1, row 2 has position
// 4 and gets 4 in mode 2 and 3 in mode 3. An unknown mode leaves the matrix as it is.
void TMatrix::FillMatrix(int mode) {
    const int count = Acol * Arow;
    for (int y = 1; y <= Arow; ++y) {
        for (int x = 1; x <= Acol; ++x) {
            const int position = (y - 1) * Acol + x;  // 1, 2, 3, ... row by row
            switch (mode) {
                case 0:
                    At(x, y) = 0;
                    break;
                case 1:
                    At(x, y) = x == y ? 1 : 0;
                    break;
                case 2:
                    At(x, y) = position;
                    break;
                case 3:
                    At(x, y) = count - position + 1;
                    break;
                case 4:
                case 5: {
                    std::uniform_int_distribution<int> draw(0, count - 1);
                    At(x, y) = draw(RandomGenerator());
                    break;
                }
                default:
                    return;
            }
        }
    }
}

// Any mode other than 0 leaves the row unchanged.
void TMatrix::FillRow(int mode, int Row_) {
    if (mode != 0) return;
    for (int x = 1; x <= Acol; ++x) At(x, Row_) = 0;
}

// ReverseBit is not taken over from z.
void TMatrix::CopyFromMatrix(const TMatrix& z) {
    if (&z == this) return;
    Acol = z.Acol;
    Arow = z.Arow;
    AItems = z.AItems;
}

void TMatrix::AddMatrix(const TMatrix& m) {
    // Checked before the first element changes, so a mismatch leaves the matrix intact.
    if (m.Acol != Acol || m.Arow != Arow) throw EMathError("Appliyng Matrix Not Same Size");
    for (int x = 1; x <= Acol; ++x) {
        for (int y = 1; y <= Arow; ++y) At(x, y) += m.At(x, y);
    }
}

void TMatrix::SubMatrix(const TMatrix& m) {
    if (m.Acol != Acol || m.Arow != Arow) throw EMathError("Appliyng Matrix Not Same Size");
    for (int x = 1; x <= Acol; ++x) {
        for (int y = 1; y <= Arow; ++y) At(x, y) -= m.At(x, y);
    }
}

void TMatrix::MulMatrixPerDouble(double z) {
    for (auto& column : AItems) {
        for (double& value : column) value *= z;
    }
}

void TMatrix::DivMatrixPerDouble(double z) {
    if (z == 0) throw EDivByZero("Evaluting Can't Complete Because Deviding By Zero");
    for (auto& column : AItems) {
        for (double& value : column) value /= z;
    }
}

// Sets this matrix to s times t: a factor with 3 columns and 2 rows times one with 1 column and 3
// rows gives 1 column and 2 rows. The size is reset before the factors are read, so neither s nor
// t may be this matrix itself.
void TMatrix::MulMatrix(const TMatrix& s, const TMatrix& t) {
    if (s.Acol != t.Arow) throw EMathError("Diese Matrizen können nicht multipliziert werden");
    RecreateMatrix(t.Acol, s.Arow);
    for (int i = 1; i <= Acol; ++i) {
        for (int j = 1; j <= Arow; ++j) {
            double sum = 0;
            for (int k = 1; k <= s.Acol; ++k) sum += s.At(k, j) * t.At(i, k);
            At(i, j) = sum;
        }
    }
}

// Both corners are inclusive: (2, 1) to (4, 2) gives 3 columns and 2 rows. An empty pointer
// receives a new matrix; an existing one is reused and resized if needed. The range must lie
// inside this matrix.
void TMatrix::TakeMatrixPart(int x, int y, int x1, int y1, std::unique_ptr<TMatrix>& A) const {
    const int cols = x1 - x + 1, rows = y1 - y + 1;
    if (!A) A = std::make_unique<TMatrix>(cols, rows);
    if (A->Acol != cols || A->Arow != rows) A->RecreateMatrix(cols, rows);
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) A->At(i + 1, j + 1) = At(x + i, y + j);
    }
}

// Copies into A at (v, w) without resizing it, so A must already be large enough.
void TMatrix::TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, int /*unused1*/,
                                    int /*unused2*/, TMatrix& A) const {
    for (int i = 0; i <= x1 - x; ++i) {
        for (int j = 0; j <= y1 - y; ++j) A.At(v + i, w + j) = At(x + i, y + j);
    }
}

// Whatever would reach past the right or lower edge is cut off: a 3 x 3 part placed at (3, 3) of a
// 4 x 4 matrix writes 2 x 2 elements. x and y must be at least 1.
void TMatrix::PlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int i = 1; i <= A.Acol && x + i - 1 <= Acol; ++i) {
        for (int j = 1; j <= A.Arow && y + j - 1 <= Arow; ++j) At(x + i - 1, y + j - 1) = A.At(i, j);
    }
}

// Clips like PlaceMatrixPart, but sums, so overlapping parts accumulate.
void TMatrix::AddAndPlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int i = 1; i <= A.Acol && x + i - 1 <= Acol; ++i) {
        for (int j = 1; j <= A.Arow && y + j - 1 <= Arow; ++j) At(x + i - 1, y + j - 1) += A.At(i, j);
    }
}

// Of V1 only the row count is compared; the solvers read its first column. A null V1 checks the
// matrix alone.
void TMatrix::CheckSquare(const TMatrix* V1) const {
    if (Arow != Acol || (V1 != nullptr && V1->Arow != Arow)) throw EMathError(kNotSquare);
}

// Forward substitution with the lower triangle (unit diagonal or divided by the diagonal), then
// back substitution with the upper triangle into LoesV.
void TMatrix::Substitute(const std::vector<double>& b, TMatrix& LoesV, bool aUnitLower) const {
    const int n = Arow;
    // Index 0 stays unused, so the indices match the matrix rows counted from 1.
    std::vector<double> yv(static_cast<std::size_t>(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r) {
        double sum = b[static_cast<std::size_t>(r)];
        for (int c = 1; c < r; ++c) sum -= At(c, r) * yv[static_cast<std::size_t>(c)];
        yv[static_cast<std::size_t>(r)] = aUnitLower ? sum : sum / At(r, r);
    }
    // The right-hand side has already been copied into b, so LoesV may be the same object as the
    // right-hand side, but not this matrix.
    LoesV.RecreateMatrix(1, n);
    // Runs upwards because each unknown needs all those with a higher number.
    for (int r = n; r >= 1; --r) {
        double sum = yv[static_cast<std::size_t>(r)];
        for (int c = r + 1; c <= n; ++c) sum -= At(c, r) * LoesV.At(1, c);
        LoesV.At(1, r) = sum / At(r, r);
    }
}

namespace {

// One elimination step below the pivot (k, k), keeping the multipliers in the lower triangle.
void EliminateBelow(TMatrix& aMatrix, int k, int n) {
    // The pivot must not be 0. The multiplier takes the place of the entry that would become 0, so
    // both factors fit into one matrix: for rows (4, 2) and (2, 3) it is 0.5 and the last element
    // becomes 3 - 0.5 * 2 = 2.
    for (int r = k + 1; r <= n; ++r) {
        const double f = aMatrix.Items(k, r) / aMatrix.Items(k, k);
        aMatrix.setvalues(k, r, f);
        for (int c = k + 1; c <= n; ++c)
            aMatrix.setvalues(c, r, aMatrix.Items(c, r) - f * aMatrix.Items(c, k));
    }
}

std::vector<double> ColumnWithPadding(const TMatrix& aVector) {
    std::vector<double> b(static_cast<std::size_t>(aVector.RowCount()) + 1, 0.0);
    for (int r = 1; r <= aVector.RowCount(); ++r) b[static_cast<std::size_t>(r)] = aVector.Items(1, r);
    return b;
}

}  // namespace

// Gaussian elimination without row exchanges, so the matrix must produce no zero pivot;
// DreieckSolve_WithPivot can exchange rows to get past one.
void TMatrix::DreieckSolve(const TMatrix& V1, TMatrix& LoesV) {
    CheckSquare(&V1);
    const int n = Arow;
    for (int k = 1; k < n; ++k) EliminateBelow(*this, k, n);
    Substitute(ColumnWithPadding(V1), LoesV, true);
}

void TMatrix::DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV) {
    CheckSquare(&V1);
    const int n = Arow;
    // Starts as the identity and follows every row exchange, so that multiplying it with V1 brings
    // the right-hand side into the same order.
    TMatrix permutation(n, n);
    permutation.FillMatrix(1);
    for (int k = 1; k < n; ++k) {
        // Choosing the largest absolute value keeps the multipliers at 1 or below and limits the
        // growth of rounding errors.
        int p = k;
        for (int r = k + 1; r <= n; ++r) {
            if (std::fabs(At(k, r)) > std::fabs(At(k, p))) p = r;
        }
        if (p != k) {
            // Exchanges the full rows including the multipliers already stored on the left, which
            // must stay with their equation.
            ExchangeRows(k, p);
            permutation.ExchangeRows(k, p);
        }
        // The largest candidate is 0, so the column offers no pivot. At this point the matrix is
        // already partly eliminated.
        if (At(k, k) == 0) throw EMathError("Null-Wert in der Matrixdiagonalen " + std::to_string(k));
        EliminateBelow(*this, k, n);
    }
    TMatrix permuted;
    // After an exchange of two rows the right-hand side (3, 5) becomes (5, 3).
    permuted.MulMatrix(permutation, V1);
    Substitute(ColumnWithPadding(permuted), LoesV, true);
}

// Splits a symmetric positive definite matrix into L and its transpose, so that CholeskyExecution
// can then be called for several right-hand sides. Only the lower triangle is read as input. The
// pattern skips products with negligible factor entries, which pays off for sparsely filled
// matrices.
void TMatrix::CholeskyPreparation() {
    CheckSquare(nullptr);
    const int n = Arow;
    // pattern[r][c]: the factor entry L(r, c) is not zero.
    std::vector<std::vector<bool>> pattern(static_cast<std::size_t>(n) + 1,
                                           std::vector<bool>(static_cast<std::size_t>(n) + 1, false));
    const auto z = [&pattern](int r, int c) {
        return pattern[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    for (int k = 1; k <= n; ++k) {
        double d = At(k, k);
        for (int c = 1; c < k; ++c) {
            if (z(k, c)) d -= At(c, k) * At(c, k);
        }
        // A pivot this small or negative means the matrix is not positive definite within the
        // limit; the columns before k are already overwritten.
        if (d < kCholeskyLimit) throw EMathError(kSingular);
        // For rows (4, 2) and (2, 3) the factor has 2 on the diagonal, 2 / 2 = 1 below it and the
        // square root of 3 - 1 at the end.
        At(k, k) = std::sqrt(d);
        for (int r = k + 1; r <= n; ++r) {
            double s = 0;
            for (int c = 1; c < k; ++c) {
                if (z(k, c) && z(r, c)) s += At(c, r) * At(c, k);
            }
            At(k, r) = (1 / At(k, k)) * (At(k, r) - s);
            // Entries up to 1e-12 are left out of later sums but stay stored and take part in the
            // substitution.
            pattern[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = std::fabs(At(k, r)) > 1e-12;
            // Mirrored because the back substitution reads the upper triangle, which must hold the
            // transposed factor.
            At(r, k) = At(k, r);
        }
    }
}

// Expects the factor from CholeskyPreparation or CholeskySolve in this matrix. The sizes are not
// compared here, and without a right-hand side LoesV stays as it was.
void TMatrix::CholeskyExecution(const TMatrix* V1, TMatrix& LoesV) {
    if (V1 == nullptr) return;
    Substitute(ColumnWithPadding(*V1), LoesV, false);
}

// Factorises like CholeskyPreparation but without the pattern, then solves at once. With V1 null
// it only leaves the factor for later CholeskyExecution calls.
void TMatrix::CholeskySolve(const TMatrix* V1, TMatrix& LoesV, long /*ProgressHandle*/) {
    CheckSquare(V1);
    const int n = Arow;
    for (int k = 1; k <= n; ++k) {
        double d = At(k, k);
        for (int c = 1; c < k; ++c) d -= At(c, k) * At(c, k);
        if (d < kCholeskyLimit) throw EMathError(kSingular);
        At(k, k) = std::sqrt(d);
        for (int r = k + 1; r <= n; ++r) {
            double s = 0;
            for (int c = 1; c < k; ++c) s += At(c, r) * At(c, k);
            At(k, r) = (1 / At(k, k)) * (At(k, r) - s);
            At(r, k) = At(k, r);
        }
    }
    CholeskyExecution(V1, LoesV);
}

// Gauss-Jordan inversion in the matrix's own storage with the pivots taken along the diagonal; no
// rows are exchanged, so none of these pivots may be 0. Rows (2, 1) and (1, 1) become (1, -1) and
// (-1, 2).
void TMatrix::InvertMatrix() {
    CheckSquare(nullptr);
    const int n = Arow;
    for (int k = 1; k <= n; ++k) {
        const double q = 1 / At(k, k);
        for (int r = 1; r <= n; ++r) {
            if (r == k || At(k, r) == 0) continue;
            // The freed place in column k takes up the matching entry of the inverse, which is why
            // no second matrix is needed.
            At(k, r) = -At(k, r) * q;
            for (int c = 1; c <= n; ++c) {
                if (c != k && At(c, k) != 0) At(c, r) += At(k, r) * At(c, k);
            }
        }
        At(k, k) = q;
        // The pivot row is scaled last, since the updates of the other rows need its old values.
        for (int c = 1; c <= n; ++c) {
            if (c != k && At(c, k) != 0) At(c, k) *= q;
        }
    }
}

void TMatrix::InvertMatrix_LongWay() {
    CheckSquare(nullptr);
    const int n = Arow;
    // The matrix is extended by an identity on the right; n was fixed before, as AddCOl changes
    // Acol.
    for (int i = 1; i <= n; ++i) AddCOl();
    for (int i = 1; i <= n; ++i) At(n + i, i) = 1;
    bool complete = true;
    for (int k = 1; k <= n; ++k) {
        int p = k;
        for (int r = k + 1; r <= n; ++r) {
            if (std::fabs(At(k, r)) > std::fabs(At(k, p))) p = r;
        }
        if (At(k, p) == 0) {
            complete = false;
            break;
        }
        if (p != k) {
            // Columns left of k are finished and no longer read, so the exchange can start at k.
            for (int c = k; c <= 2 * n; ++c) Exchange(c, k, c, p);
        }
        const double q = 1 / At(k, k);
        // Column k itself is not updated; from here on its diagonal counts as 1 and the entries
        // below as 0 without being stored.
        for (int c = k + 1; c <= 2 * n; ++c) At(c, k) *= q;
        for (int r = k + 1; r <= n; ++r) {
            for (int c = k + 1; c <= 2 * n; ++c) At(c, r) -= At(c, k) * At(k, r);
        }
    }
    if (complete) {
        for (int c = n + 1; c <= 2 * n; ++c) {
            // Row n is final after the elimination, so the upward pass starts one above it. Only
            // the right half is changed.
            for (int r = n - 1; r >= 1; --r) {
                double sum = 0;
                for (int m = r + 1; m <= n; ++m) sum += At(m, r) * At(c, m);
                At(c, r) -= sum;
            }
        }
    }
    std::unique_ptr<TMatrix> inverse;
    // The right half now takes the place of the original matrix.
    TakeMatrixPart(n + 1, 1, 2 * n, n, inverse);
    RecreateMatrix(n, n);
    CopyFromMatrix(*inverse);
}

// Brings the matrix to upper triangular form by row operations and needs at least as many columns
// as rows; otherwise nothing changes.
void TMatrix::MakeTriangular() {
    if (Acol < Arow) return;
    ReverseBit = false;
    for (int k = 1; k < Arow; ++k) {
        if (At(k, k) == 0) {
            int r = k + 1;
            while (r < Arow && At(k, r) == 0) ++r;
            if (r == Arow && At(k, r) == 0) {
                ExchangeCols(k, k + 1);
            } else {
                ExchangeRows(k, r);
            }
            // Every exchange, of rows or of columns, changes the sign of the determinant;
            // GetDeterminante corrects it with this flag.
            ReverseBit = !ReverseBit;
        }
        for (int r = k + 1; r <= Arow; ++r) {
            const double f = -At(k, r) / At(k, k);
            for (int c = k; c <= Acol; ++c) At(c, r) += f * At(c, k);
        }
    }
}

// Multiplies the diagonal of a triangular copy. Rows (0, 1) and (1, 0) need one exchange, the
// diagonal becomes 1, 1 and the result is -1.
long double TMatrix::GetDeterminante() const {
    TMatrix copy;
    copy.CopyFromMatrix(*this);
    copy.MakeTriangular();
    long double det = 1;
    for (int k = 1; k <= copy.Arow; ++k) det *= copy.At(k, k);
    return copy.ReverseBit ? -det : det;
}

// Eliminates with column exchanges instead. Rows (1, 2) and (3, 2) have the ratios 1/4 and 2/4, so
// the columns change places; the pivot 2 and the remaining 2 then give -4.
long double TMatrix::GetDeterminate_2() const {
    TMatrix a;
    a.CopyFromMatrix(*this);
    const int n = Arow;
    long double det = 1;
    for (int k = 1; k < n; ++k) {
        int chosen = k;
        double best = 0;
        for (int c = k; c <= n; ++c) {
            double columnSum = 0;
            for (int r = k; r <= n; ++r) columnSum += std::fabs(a.At(c, r));
            // Rates the entry in the pivot row against its whole column. An all-zero column gives
            // 0 / 0, a NaN, for which the comparison below is false, so it is never chosen.
            const double ratio = std::fabs(a.At(c, k)) / columnSum;
            if (ratio - best > 1e-15) {
                best = ratio;
                chosen = c;
            }
        }
        // The pivot row has no usable entry left, so the determinant counts as 0.
        if (std::fabs(best) <= 1e-15) return 0;
        if (chosen != k) {
            a.ExchangeCols(k, chosen);
            det = -det;
        }
        if (std::fabs(a.At(k, k)) < 1e-15) return 0;
        const double p = a.At(k, k);
        for (int c = k + 1; c <= n; ++c) {
            // Scaling the row by 1 / p divides the determinant by p, which the product below makes
            // up for.
            a.At(c, k) /= p;
            for (int r = k + 1; r <= n; ++r) a.At(c, r) -= a.At(c, k) * a.At(k, r);
        }
        det *= p;
    }
    return det * a.At(n, n);
}

std::string FormatMatrixCell(double aValue, char aDecimalSeparator) {
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(aValue);
    // From 99999.5 on, rounding to five digits would reach 100000, so the exponent form starts
    // here: 123456 becomes 1.2346E+05, while 3.14159265 is shown as 3.14160000. Infinite values
    // and NaN take the other branch.
    if (std::isfinite(aValue) && magnitude >= 99999.5) {
        std::snprintf(buffer.data(), buffer.size(), "%.4E", aValue);
    } else {
        // Five significant digits first, then shown with eight decimals.
        std::array<char, 64> rounded{};
        std::snprintf(rounded.data(), rounded.size(), "%.4e", aValue);
        std::snprintf(buffer.data(), buffer.size(), "%.8f", std::strtod(rounded.data(), nullptr));
    }
    std::string text(buffer.data());
    std::replace(text.begin(), text.end(), '.', aDecimalSeparator);
    return text;
}

// x and y are the numbers of grid columns and rows left free in front; grid cells count from 0.
// With x = y = 1 the first element goes to cell (1, 1).
void TMatrix::FillGridWithMatrix(IMatrixGrid* Grid, int x, int y, char aDecimalSeparator) const {
    if (Grid == nullptr) return;
    Grid->SetColCount(Acol + x);
    Grid->SetRowCount(Arow + y);
    for (int j = 1; j <= Acol; ++j) {
        for (int i = 1; i <= Arow; ++i)
            Grid->SetCell(j - 1 + x, i - 1 + y, FormatMatrixCell(At(j, i), aDecimalSeparator));
    }
}

void TMatrix::SaveToStream(std::ostream& AStream) const {
    for (std::uint8_t byte : kSignature) AStream.put(static_cast<char>(byte));
    PutLittleEndian(AStream, kHeaderWord, 2);
    PutLittleEndian(AStream, kVersion, 2);
    PutLittleEndian(AStream, static_cast<std::uint32_t>(Acol), 4);
    PutLittleEndian(AStream, static_cast<std::uint32_t>(Arow), 4);
    // Elements are written row by row although they are stored by columns; LoadFromStream relies
    // on this order. With the 16 header bytes, a 2 x 3 matrix takes 16 + 6 * 8 = 64 bytes.
    for (int y = 1; y <= Arow; ++y) {
        for (int x = 1; x <= Acol; ++x) {
            std::uint64_t bits = 0;
            const double value = At(x, y);
            std::memcpy(&bits, &value, sizeof bits);
            PutLittleEndian(AStream, bits, 8);
        }
    }
}

void TMatrix::LoadFromStream(std::istream& AStream) {
    std::array<unsigned char, 16> header{};
    if (!AStream.read(reinterpret_cast<char*>(header.data()), header.size())) {
        throw EMatrixStreamError("Matrix stream ends before its header");
    }
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) {
        throw EMatrixStreamError("Wrong signature of matrix");
    }
    if (GetLittleEndian(&header[4], 2) != kHeaderWord) throw EMatrixStreamError("Wrong header of matrix");
    if (GetLittleEndian(&header[6], 2) != kVersion) throw EMatrixStreamError("Version of file not supported");
    // Read as signed numbers so that a negative size can be recognised and refused.
    const auto cols = static_cast<std::int32_t>(GetLittleEndian(&header[8], 4));
    const auto rows = static_cast<std::int32_t>(GetLittleEndian(&header[12], 4));
    if (cols < 0 || rows < 0) throw EMatrixStreamError("Matrix stream with a negative size");
    // Read row by row into a fresh matrix: the stream, not the header, bounds what is allocated,
    // and a stream that ends early changes nothing.
    std::vector<double> values;
    // Multiplied in 64 bits, since 70000 x 70000 elements already exceed 32.
    const auto total = static_cast<std::uint64_t>(cols) * static_cast<std::uint64_t>(rows);
    for (std::uint64_t i = 0; i < total; ++i) {
        std::array<unsigned char, 8> bytes{};
        if (!AStream.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
            throw EMatrixStreamError("Matrix stream ends before its last element");
        }
        const std::uint64_t bits = GetLittleEndian(bytes.data(), 8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    // Reached only when every element has been read.
    RecreateMatrix(cols, rows);
    std::size_t index = 0;
    for (int y = 1; y <= rows; ++y) {
        for (int x = 1; x <= cols; ++x) At(x, y) = values[index++];
    }
}

void TMatrix::SaveToFile(const std::string& Name) const {
    const std::filesystem::path target(Name);
    std::filesystem::path temporary = target;
    // Written next to the target and renamed at the end, so an existing file keeps its content
    // until the new one is complete.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw EMatrixStreamError("Cannot create the matrix file " + Name);
        SaveToStream(file);
        // Brings buffered data out first, so that the test below also notices errors from the
        // final write.
        file.flush();
        if (!file) throw EMatrixStreamError("Cannot write the matrix file " + Name);
    }
    // The block above has closed the file by now, which a rename on Windows needs.
    std::filesystem::rename(temporary, target);
}

// If the file cannot be opened or is rejected, the matrix keeps its values; bytes after the last
// element are not read.
void TMatrix::LoadFromFile(const std::string& Name) {
    std::ifstream file(Name, std::ios::binary);
    if (!file) throw EMatrixStreamError("Cannot open the matrix file " + Name);
    LoadFromStream(file);
}

}  // namespace pzw
