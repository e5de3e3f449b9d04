"""How the first three natural frequencies of the default beam move with the
stiffness c1 of its first support: a study on the local cores, plotted with
Matplotlib and saved as support_stiffness.png.

    PYTHONPATH=build/python /usr/bin/python3 examples/support_stiffness_study.py
"""

import numpy as np
from matplotlib.figure import Figure

import kvir


def plot(table, path):
    """Draws into a figure of its own, not pyplot's: importing this file
    (as the cluster example and the example notebook do) leaves the
    importer's plotting alone."""
    fig = Figure(figsize=(7, 4.5))
    ax = fig.subplots()
    for k in (1, 2, 3):
        ax.semilogx(table["c1"], table[f"f{k}"], label=f"mode {k}")
    ax.set_xlabel("stiffness c1 of the first support [N/m]")
    ax.set_ylabel("natural frequency f [rad/s]")
    ax.set_title("Default beam: the first three natural frequencies against c1")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=100)


if __name__ == "__main__":
    table = kvir.study(kvir.grid(c1=np.geomspace(1e4, 1e10, 61)))
    print(table.to_string(max_rows=8))
    plot(table, "support_stiffness.png")
    print("saved support_stiffness.png")
