// A general dense matrix of doubles: shape editing, element-wise arithmetic, the matrix product,
// direct solvers for square systems (elimination without and with row pivoting, Cholesky), two
// inversions, two determinants and a binary stream form of its own. Every public index is
// 1-based, the column first, then the row; a vector is a matrix of one column.
#pragma once

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pzw {

// The number of the registered window message "MATRIX_INCALC", taken when the program starts,
// for hosts that look it up; the solvers send nothing with it.
unsigned MatrixInCalcMessage();

// A failing arithmetic operation of the matrix (shape, singular system).
class EMathError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A division of every element by zero.
class EDivByZero : public EMathError {
  public:
    using EMathError::EMathError;
};

// A matrix stream or file that is not of this form or ends early.
class EMatrixStreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The cells of a text grid the matrix can be shown in (cells counted from 0).
class IMatrixGrid {
  public:
    virtual ~IMatrixGrid() = default;
    virtual void SetColCount(int aCount) = 0;
    virtual void SetRowCount(int aCount) = 0;
    virtual void SetCell(int aCol, int aRow, const std::string& aText) = 0;
};

class TMatrix {
  public:
    TMatrix() = default;
    TMatrix(int x, int y) { create(x, y); }
    void create(int x, int y) { RecreateMatrix(x, y); }
    void Destroy() { RecreateMatrix(0, 0); }

    int ColCount() const { return Acol; }
    int RowCount() const { return Arow; }
    // 0 outside the matrix.
    double getvalues(int x, int y) const;
    // Ignored outside the matrix.
    void setvalues(int x, int y, double value);
    double Items(int x, int y) const { return getvalues(x, y); }

    void RecreateMatrix(int x, int y);
    void AddRow();
    void AddCOl();
    void InsertRow(int x);
    void InsertCol(int x);
    void DeleteRow(int x);
    void DeleteCol(int x);
    void DeleteRows(int StartDelIndex, int EndDelIndex);
    void DeleteCols(int StartDelIndex, int EndDelIndex);
    void Exchange(int x, int y, int x2, int y2);
    void ExchangeCols(int x1, int x2);
    void ExchangeRows(int y1, int y2);

    void FillMatrixWithValue(double z);
    // 0 zero, 1 identity pattern, 2 counting up row by row, 3 counting down, 4 and 5 random
    // integers below ColCount x RowCount; other modes change nothing.
    void FillMatrix(int mode);
    void FillRow(int mode, int Row_);
    void CopyFromMatrix(const TMatrix& z);

    void AddMatrix(const TMatrix& m);
    void SubMatrix(const TMatrix& m);
    void MulMatrixPerDouble(double z);
    void DivMatrixPerDouble(double z);
    // The receiver becomes s x t; it must be neither of them.
    void MulMatrix(const TMatrix& s, const TMatrix& t);

    // A := columns x..x1, rows y..y1 (made when null, reshaped when its shape differs).
    void TakeMatrixPart(int x, int y, int x1, int y1, std::unique_ptr<TMatrix>& A) const;
    void TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, int unused1, int unused2,
                               TMatrix& A) const;
    void PlaceMatrixPart(const TMatrix& A, int x, int y);
    void AddAndPlaceMatrixPart(const TMatrix& A, int x, int y);

    // The solvers overwrite the receiver with their factors and recreate LoesV as one column.
    void DreieckSolve(const TMatrix& V1, TMatrix& LoesV);
    void DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV);
    void CholeskyPreparation();
    void CholeskyExecution(const TMatrix* V1, TMatrix& LoesV);
    void CholeskySolve(const TMatrix* V1, TMatrix& LoesV, long ProgressHandle = 0);
    void InvertMatrix();
    void InvertMatrix_LongWay();
    long double GetDeterminante() const;
    long double GetDeterminate_2() const;

    // Nothing for a null grid.
    void FillGridWithMatrix(IMatrixGrid* Grid, int x, int y, char aDecimalSeparator = '.') const;

    void SaveToStream(std::ostream& AStream) const;
    // Checks the whole form first; a refused stream leaves the matrix as it was.
    void LoadFromStream(std::istream& AStream);
    // Written to a temporary file beside the target, then renamed over it.
    void SaveToFile(const std::string& Name) const;
    void LoadFromFile(const std::string& Name);

  private:
    double& At(int x, int y) {
        return AItems[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(y - 1)];
    }
    double At(int x, int y) const {
        return AItems[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(y - 1)];
    }
    void CheckSquare(const TMatrix* V1) const;
    void MakeTriangular();
    void Substitute(const std::vector<double>& b, TMatrix& LoesV, bool aUnitLower) const;

    int Acol = 0;
    int Arow = 0;
    std::vector<std::vector<double>> AItems;
    bool ReverseBit = false;
};

// A cell text of the grid display: the value taken to 5 significant digits, shown with 8
// decimals, or in scientific notation when the integer part has more than 5 digits.
std::string FormatMatrixCell(double aValue, char aDecimalSeparator);

}  // namespace pzw
