// Dense complex matrices in extended precision, an independent reference
// for the sweep's eliminations: products and a Gauss-Jordan inverse with
// partial pivoting.
#pragma once

#include "variant_b/node.h"

#include <complex>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvir::test {

using CL = std::complex<long double>;
using MatrixL = std::vector<std::vector<CL>>;

inline MatrixL zeros(std::size_t rows, std::size_t cols)
{
    return MatrixL(rows, std::vector<CL>(cols));
}

inline MatrixL identity(std::size_t n)
{
    MatrixL I = zeros(n, n);
    for (std::size_t i = 0; i < n; ++i)
        I[i][i] = 1;
    return I;
}

inline MatrixL operator*(const MatrixL& A, const MatrixL& B)
{
    MatrixL C = zeros(A.size(), B[0].size());
    for (std::size_t i = 0; i < A.size(); ++i)
        for (std::size_t j = 0; j < B[0].size(); ++j)
            for (std::size_t k = 0; k < B.size(); ++k)
                C[i][j] += A[i][k] * B[k][j];
    return C;
}

inline MatrixL operator+(MatrixL A, const MatrixL& B)
{
    for (std::size_t i = 0; i < A.size(); ++i)
        for (std::size_t j = 0; j < A[i].size(); ++j)
            A[i][j] += B[i][j];
    return A;
}

inline MatrixL transpose(const MatrixL& A)
{
    MatrixL T = zeros(A[0].size(), A.size());
    for (std::size_t i = 0; i < A.size(); ++i)
        for (std::size_t j = 0; j < A[i].size(); ++j)
            T[j][i] = A[i][j];
    return T;
}

inline MatrixL inverse(MatrixL A)
{
    const std::size_t n = A.size();
    MatrixL X = identity(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t r = k + 1; r < n; ++r)
            if (std::abs(A[r][k]) > std::abs(A[p][k]))
                p = r;
        if (std::abs(A[p][k]) == 0)
            throw std::runtime_error("singular matrix");
        std::swap(A[k], A[p]);
        std::swap(X[k], X[p]);
        const CL pivot = A[k][k];
        for (std::size_t j = 0; j < n; ++j) {
            A[k][j] /= pivot;
            X[k][j] /= pivot;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r == k)
                continue;
            const CL m = A[r][k];
            for (std::size_t j = 0; j < n; ++j) {
                A[r][j] -= m * A[k][j];
                X[r][j] -= m * X[k][j];
            }
        }
    }
    return X;
}

// Compliance block H (columns 0..5) and load column g of a sweep matrix.
inline MatrixL complianceOf(const TSweepMat& S)
{
    MatrixL H = zeros(6, 6);
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 6; ++c)
            H[r][c] = CL(S[r][c].Re, S[r][c].Imag);
    return H;
}

inline MatrixL loadColumnOf(const TSweepMat& S)
{
    MatrixL g = zeros(6, 1);
    for (std::size_t r = 0; r < 6; ++r)
        g[r][0] = CL(S[r][LoadColumn].Re, S[r][LoadColumn].Imag);
    return g;
}

inline long double largestMagnitude(const MatrixL& A)
{
    long double largest = 0;
    for (const auto& row : A)
        for (const CL& z : row)
            largest = std::max(largest, std::abs(z));
    return largest;
}

// Largest entry of |A - B| relative to the largest entry of |B|.
inline double relativeDifference(const MatrixL& A, const MatrixL& B)
{
    long double worst = 0;
    for (std::size_t i = 0; i < A.size(); ++i)
        for (std::size_t j = 0; j < A[i].size(); ++j)
            worst = std::max(worst, std::abs(A[i][j] - B[i][j]));
    return double(worst / largestMagnitude(B));
}

}  // namespace kvir::test

namespace kvir::test {

// A fully coupled sweep matrix: compliance entries of order 1 on the
// diagonal and 0.1 off it, all with imaginary parts, and a full load
// column. Deterministic for a given seed.
inline TSweepMat coupledSweepMat(unsigned seed)
{
    unsigned state = seed * 2654435761u + 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) - 0.5;  // in [-0.5, 0.5)
    };
    TSweepMat S{};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            S[r][c] = CMake(0.2 * next(), 0.2 * next());
    for (int k = 0; k < 6; ++k)
        S[k][k] = CMake(1.0 + next(), 0.3 * next());
    return S;
}

}  // namespace kvir::test
