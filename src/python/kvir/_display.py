"""How results show themselves in a notebook: short HTML tables of a title,
a header and rows of text, and numbers written to the digits that tell;
and the repr of the package's values (loads and parts), the text that
makes them."""

import dataclasses as _dataclasses
import html as _html

import numpy as _np


def value_repr(value):
    """kvir.PointLoad(x=0.5, amp=100.0, ...): the text that makes a value
    of the package (a load, a support, a mass, an absorber)."""
    fields = ", ".join(f"{f.name}={getattr(value, f.name)!r}" for f in _dataclasses.fields(value))
    return f"kvir.{type(value).__name__}({fields})"


def number(value, digits=6):
    """A value as short text: numbers to `digits` significant digits,
    texts as they are."""
    if isinstance(value, str):
        return value
    if isinstance(value, tuple):
        return "; ".join(repr(part) for part in value) or "none"
    if isinstance(value, (bool, _np.bool_)):
        return str(bool(value))
    if isinstance(value, (int, _np.integer)):
        return str(int(value))
    value = float(value)
    if _np.isnan(value):
        return "NaN"
    if _np.isinf(value):
        return "inf" if value > 0 else "-inf"
    return f"{value:.{digits}g}"


def table(title, header, rows, marked=()):
    """An HTML table with a caption; the rows at the indices in `marked`
    are set in bold (values that differ from the defaults)."""
    cells = "".join(f"<th>{_html.escape(h)}</th>" for h in header)
    lines = [f"<table><caption style=\"text-align:left\"><code>{_html.escape(title)}</code></caption>",
             f"<thead><tr>{cells}</tr></thead><tbody>"]
    for i, row in enumerate(rows):
        style = " style=\"font-weight:bold\"" if i in marked else ""
        lines.append(f"<tr{style}>" + "".join(f"<td>{_html.escape(str(c))}</td>" for c in row) + "</tr>")
    lines.append("</tbody></table>")
    return "\n".join(lines)
