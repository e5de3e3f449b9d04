"""Plots of the results with matplotlib, which the package does not need
otherwise: imported when a plot is asked for. Each plot draws into the
Axes given, or into a new figure's, and returns the Axes."""


def axes(ax):
    """ax, or the Axes of a new figure."""
    if ax is not None:
        return ax
    try:
        import matplotlib.pyplot as pyplot
    except ImportError:
        raise ImportError("plot needs matplotlib (Debian's python3-matplotlib, or pip install matplotlib)") from None
    return pyplot.figure(figsize=(7, 4)).add_subplot()


def finish(ax, title, xlabel, ylabel, legend=True):
    """The labels, a light grid and, where lines are labelled, a legend."""
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.grid(True, which="both", alpha=0.3)
    if legend and ax.get_legend_handles_labels()[0]:
        ax.legend()
    return ax
