#!/usr/bin/env python3
"""Prints docs/accuracy.md's validation table: the discrete beam against closed forms.

Run from the source tree after a build:

    PYTHONPATH=build/python python3 tools/validation_table.py

For each case and mode: the closed form, and the relative error
(discrete/closed - 1) of the n-element value at n = 160, 1000, 4000 for the
default model and with the options (end masses halved, physical rotary
inertia), and of the continuous estimate from 160, 320 and 640 elements
(Beam.modes(..., estimate=True)), with its stated error bound relative to
the closed form in brackets.

The closed forms are those of the continuous beam the discrete beam
converges to: shear area So (no correction factor), rotary inertia Po*Jo
per unit length, the axial force acting on the section rotation. Under
T = 0 that is the Timoshenko beam with shear and rotary inertia; the
default model's rotary term is So times smaller, so its frequencies
converge to those of a beam with almost no rotary inertia. The buckling load
is given against Euler's load with the shear correction P/(1 + P/(G A)), and
against Euler's load itself, to which the discrete beam converges (its shear
compliance takes the transverse force, which vanishes in the buckled beam).
"""

import math

import numpy as np

import kvir

SECTION = dict(So=0.006, Jo=4.5e-8, Eo=2.1e11, Go=1.6e11, Po=7800.0)
OPTIONS = dict(end_masses="halved", rotary_inertia="physical")
ELEMENTS = (160, 1000, 4000)


def timoshenko(k, T, length, s=SECTION):
    """k-th frequency [rad/s] of the simply supported beam with shear area So
    and rotary inertia Po*Jo: the smaller root x = w^2 of
    (Po So x/(Go So) - a^2)(Po Jo x - a^2 Eo Jo - T) = Po So x, a = k pi/L."""
    a = k * math.pi / length
    rho_a, rho_i = s["Po"] * s["So"], s["Po"] * s["Jo"]
    shear = rho_a / (s["Go"] * s["So"])
    c = a * a * s["Eo"] * s["Jo"] + T
    A, B, C = shear * rho_i, -(shear * c + a * a * rho_i + rho_a), a * a * c
    return math.sqrt(2 * C / (-B + math.sqrt(B * B - 4 * A * C)))


def euler_bernoulli(beta_l, length, s=SECTION):
    """Frequency [rad/s] of the Euler-Bernoulli beam with root beta*L."""
    return (beta_l / length) ** 2 * math.sqrt(s["Eo"] * s["Jo"] / (s["Po"] * s["So"]))


# Roots beta*L of the free-free (= clamped-clamped) and clamped-free beams,
# and of the pinned-free beam (tan(bL) = tanh(bL)).
FREE_FREE = (4.730040744862704, 7.853204624095838, 10.995607838001671)
CLAMPED_FREE = (1.875104068711961, 4.694091132974175, 7.854757438237613)
PINNED_FREE = (3.926602312047919, 7.068582745628732)


def relative(value, exact):
    return f"{value / exact - 1:+.2e}"


def row(name, k, exact, beam, index, count, T=0.0):
    """One line: the case, the mode, the closed form and the errors."""
    cells = [name, str(k), f"{exact:.10g}"]
    for options in ({}, OPTIONS):
        for n in ELEMENTS:
            f = beam.replace(elements=n, **options).modes(count, T=T)[index]
            cells.append(relative(f, exact))
    for options in ({}, OPTIONS):
        e = beam.replace(elements=160, **options).modes(count, T=T, estimate=True)
        cells.append(f"{relative(e.continuous[index], exact)} ({e.error[index] / exact:.1e})")
    return "| " + " | ".join(cells) + " |"


def buckling_rows(beam):
    GA = SECTION["Go"] * SECTION["So"]
    euler = math.pi ** 2 * SECTION["Eo"] * SECTION["Jo"] / beam.length ** 2
    lines = []
    for name, exact in (("buckling, Euler with shear correction", euler / (1 + euler / GA)),
                        ("buckling, Euler", euler)):
        cells = [name, "1", f"{-exact:.10g}"]
        for options in ({}, OPTIONS):
            for n in ELEMENTS:
                cells.append(relative(beam.replace(elements=n, **options).buckling(), -exact))
        for options in ({}, OPTIONS):
            e = beam.replace(elements=160, **options).buckling(estimate=True)
            cells.append(f"{relative(e.continuous, -exact)} ({e.error / exact:.1e})")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def richardson(at_n, at_2n, at_4n):
    """The continuous value and the bound on |at_n - it| from n, 2n and 4n
    elements, as the continuous estimates of kvir's modes have them."""
    ratio = (at_n - at_2n) / (at_2n - at_4n)
    continuous = at_4n - (at_2n - at_4n) / (ratio - 1)
    return continuous, abs(at_n - continuous) + abs(at_4n - continuous)


# The loads' rows: the simply supported beam of the modes' rows under a
# distributed load of 1000 N/m, its deflection at mid-span.
Q = 1000.0


def static_mid_span(q_left, q_right, c=1e12, length=2.0, s=SECTION):
    """Static deflection [m] at mid-span under q linear from q_left to
    q_right: bending, shear (M/(G So)) and the supports' springs."""
    EI, GA = s["Eo"] * s["Jo"], s["Go"] * s["So"]
    uniform, ramp = q_left, q_right - q_left  # a uniform part and a triangle rising to the right
    bending = 5 * uniform * length ** 4 / (384 * EI) + 5 * ramp * length ** 4 / (768 * EI)
    moment = uniform * length ** 2 / 8 + ramp * length ** 2 / 16
    reactions = uniform * length + ramp * length / 2
    return bending + moment / GA + reactions / (2 * c)


def harmonic_mid_span(f, q=Q, length=2.0, s=SECTION):
    """Undamped deflection [m] at mid-span at f [rad/s] under a uniform q:
    the series of the simply supported Timoshenko beam with rotary inertia
    over its odd modes, each load term 4q/(k pi)."""
    EI, GA = s["Eo"] * s["Jo"], s["Go"] * s["So"]
    rho_a, rho_i = s["Po"] * s["So"], s["Po"] * s["Jo"]
    w = 0.0
    for k in range(1, 200001, 2):
        a = k * math.pi / length
        stiffness = GA * a * a - rho_a * f * f - (GA * a) ** 2 / (EI * a * a + GA - rho_i * f * f)
        w += 4 * q / (k * math.pi) / stiffness * (1 if k % 4 == 1 else -1)
    return w


def load_row(name, exact, beam, f):
    """One line of the loads' table: W at mid-span by the frequency engine
    (at f = 0 the stiffness march, free of the compliance march's rounding
    under supports of 1e12 N/m), against its closed form."""
    def mid_span(n, options):
        return np.asarray(beam.replace(elements=n, **options).sweep([f], node=n // 2))[0].real
    cells = [name, f"{exact:.10g}"]
    for options in ({}, OPTIONS):
        for n in ELEMENTS:
            cells.append(relative(mid_span(n, options), exact))
    continuous, bound = richardson(*(mid_span(n, OPTIONS) for n in (160, 320, 640)))
    cells.append(f"{relative(continuous, exact)} ({bound / abs(exact):.1e})")
    return "| " + " | ".join(cells) + " |"


def load_rows():
    header = ("| load, W at mid-span | closed form [m] | default n=160 | n=1000 | n=4000 | options n=160 | n=1000 "
              "| n=4000 | estimate, options (bound) |")
    lines = [header, "|" + "---|" * (header.count("|") - 1)]
    simply = dict(u1=0, u2=2, c1=1e12, c2=1e12, bE=0, bM=0, **SECTION)
    cases = (("uniform, static", static_mid_span(Q, Q), [kvir.DistributedLoad(0, 2, Q)], 0.0),
             ("triangular 0 to q, static", static_mid_span(0, Q), [kvir.DistributedLoad(0, 2, 0, Q)], 0.0),
             ("uniform, f = 900 rad/s, undamped", harmonic_mid_span(900), [kvir.DistributedLoad(0, 2, Q)], 900.0))
    for name, exact, loads, f in cases:
        lines.append(load_row(name, exact, kvir.Beam(loads=loads, **simply), f))
    return lines


def main():
    header = ("| case | mode | closed form | default n=160 | n=1000 | n=4000 | options n=160 | n=1000 | n=4000 "
              "| estimate, default (bound) | estimate, options (bound) |")
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    simply = kvir.Beam(u1=0, u2=2, c1=1e12, c2=1e12, **SECTION)
    for T, label in ((0.0, "T = 0"), (-1e4, "T = -1e4 N"), (2e5, "T = 2e5 N")):
        for k in range(1, 7):
            print(row(f"simply supported Timoshenko, {label}", k, timoshenko(k, T, 2.0), simply, k - 1, 6, T))
    for line in buckling_rows(simply):
        print(line)
    # A slender beam (L = 40 m, 14600 radii of gyration): shear and rotary
    # inertia change its first three frequencies by less than 1e-6.
    free = kvir.Beam(length=40, c1=0, c2=0, u1=0, u2=40, u3=0, **SECTION)
    for k, root in enumerate(FREE_FREE, start=1):
        print(row("free-free Euler-Bernoulli, L = 40 m", k, euler_bernoulli(root, 40), free, k + 1, 5))
    # Clamped-free of length L: the symmetric modes of a free beam of length
    # 2L held at its middle (deflection by the support, rotation by
    # symmetry). Its antisymmetric modes are pinned-free ones and its
    # first mode the rigid rotation about the support; in order of
    # frequency, clamped-free 1, pinned-free 1, clamped-free 2, pinned-free
    # 2, clamped-free 3 follow it.
    held = kvir.Beam(length=80, u1=40, u2=80, u3=0, c1=1e12, c2=0, **SECTION)
    assert CLAMPED_FREE[0] < PINNED_FREE[0] < CLAMPED_FREE[1] < PINNED_FREE[1] < CLAMPED_FREE[2]
    for k, root in enumerate(CLAMPED_FREE, start=1):
        print(row("clamped-free Euler-Bernoulli, L = 40 m", k, euler_bernoulli(root, 40), held, 2 * k - 1, 6))
    print()
    for line in load_rows():
        print(line)


if __name__ == "__main__":
    main()
