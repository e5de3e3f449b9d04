"""The beam's parameters: their names, units and meaning, the defaults the
core's model carries (model/beam_model.h, read through kvir._core), and the
core model of values given by keyword, corrected for a run of a variant."""

from . import _arguments
from . import _core
from . import _loads
from . import _parts

# name, unit and meaning, in the order of kvir.Beam's signature.
_TEXTS = (
    ("u1", "position of support c1 [m]"),
    ("u2", "position of support c2 [m]"),
    ("u3", "position of the load [m]"),
    ("bE", "stiffness damping factor [s]: element stiffness times (1 + i bE f)"),
    ("bM", "node damping coefficient [N s/m]: node stiffness plus i bM f"),
    ("elements", f"number of elements n, 1 to {_core.MAX_ELEMENTS}"),
    ("length", "beam length [m], > 0"),
    ("c1", "stiffness of support c1 [N/m]"),
    ("c2", "stiffness of support c2 [N/m]"),
    ("amp", "load amplitude [N] or [N m]"),
    ("So", "cross-section area [m^2]"),
    ("Jo", "second moment of area [m^4]"),
    ("Eo", "Young's modulus [N/m^2]"),
    ("Go", "shear modulus [N/m^2]"),
    ("Po", "density [kg/m^3]"),
    ("end_masses", "node masses: \"equal\", L So Po/(n+1) at every node, or \"halved\", L So Po/n\n"
     "              inside and half of it at the two end nodes"),
    ("rotary_inertia", "rotary inertia of a node: \"mass-Jo\", its mass times Jo, or\n"
     "              \"physical\", its mass times Jo/So"),
    ("damping", "bM \"per-node\" [N s/m] on deflection and rotation alike, or \"per-length\"\n"
     "              [N s/m^2]: each node bM times its length share, on its rotation that\n"
     "              times Jo/So [N m s]"),
    ("supports", "supports: a list of kvir.Support(x, k, kr=0, c=0, cr=0); given, they take\n"
     "              the place of u1, c1, u2 and c2"),
    ("masses", "point masses: a list of kvir.Mass(x, m, j=0)"),
    ("absorbers", "tuned-mass dampers: a list of kvir.Absorber(x, m, k, c=0)"),
    ("loads", "the load set: kvir.PointLoad and kvir.DistributedLoad, acting together in\n"
     "              place of amp at u3 (which then keep their defaults)"),
)
NAMES = tuple(name for name, _ in _TEXTS)

# The model options: the two words of each, the first the default model's,
# and the core model's flag that the second sets.
OPTIONS = {
    "end_masses": (("equal", "halved"), "halved_end_masses"),
    "rotary_inertia": (("mass-Jo", "physical"), "physical_rotary_inertia"),
    "damping": (("per-node", "per-length"), "damping_per_length"),
}

QUANTITIES = ("W", "V", "N", "M")
UNITS = {"W": "m", "V": "rad", "N": "N", "M": "N m"}
VARIANTS = ("A", "B")
LOADS = ("Q", "M")


def value(model, name):
    """The value of parameter `name` the core model holds."""
    if name in _parts.LISTS:
        return _parts.from_core(name, getattr(model, name))
    if name in OPTIONS:
        words, flag = OPTIONS[name]
        return words[getattr(model, flag)]
    if name == "loads":
        return _loads.of_core(model.loads)
    return getattr(model, name)


# The default beam, as the core constructs it.
DEFAULTS = {name: value(_core.default_model(), name) for name in NAMES}


_UNITS_OF = {"u1": "m", "u2": "m", "u3": "m", "bE": "s", "bM": "N s/m", "length": "m", "c1": "N/m", "c2": "N/m",
             "amp": "N or N m", "So": "m^2", "Jo": "m^4", "Eo": "N/m^2", "Go": "N/m^2", "Po": "kg/m^3"}


def unit(name):
    """The unit of a parameter as text, "" for a count or an option."""
    return _UNITS_OF.get(name, "")


def annotation(name):
    """The type a parameter takes."""
    if name in _parts.LISTS or name == "loads":
        return tuple
    return int if name == "elements" else str if name in OPTIONS else float


def parameter_lines():
    """One line per parameter for help(kvir.Beam): name, meaning, default."""
    def default(name):
        if name in OPTIONS:
            return f"\"{DEFAULTS[name]}\""
        if name in _parts.LISTS:
            return "none"
        if name == "loads":
            return "()"
        return f"{DEFAULTS[name]:g}"
    return "\n".join(f"    {name:<9} {text} (default {default(name)})" for name, text in _TEXTS)


def checked(given):
    """The given values (name: value, every parameter) as the core takes
    them: floats, a whole number of elements, the options' words. Raises
    ValueError or TypeError naming a value that is none of these."""
    out = {}
    for name in NAMES:
        if name in OPTIONS:
            out[name] = _arguments.choice(name, given[name], OPTIONS[name][0])
        elif name in _parts.LISTS:
            out[name] = _parts.checked(name, given[name])
        elif name == "loads":
            out[name] = _loads.checked(given[name])
        elif name == "elements":
            out[name] = _arguments.whole(name, given[name], 1, _core.MAX_ELEMENTS,
                                         f"elements must lie between 1 and {_core.MAX_ELEMENTS}")
        else:
            out[name] = _arguments.real(name, given[name])
    for name in ("u3", "amp"):
        if out["loads"] and out[name] != DEFAULTS[name]:
            raise ValueError(f"loads and {name} do not go together: the load set replaces the single load")
    for name in ("u1", "c1", "u2", "c2"):
        if out["supports"] and out[name] != DEFAULTS[name]:
            raise ValueError(f"supports and {name} do not go together: the supports take the place of u1, c1, u2 "
                             "and c2")
    return out


def corrected(values, variant):
    """The core's model of checked values for a run of the variant ("A" or
    "B") and the corrections its intake made: (name, given, corrected).
    The intake places positions by the variant's node windows, as kvir-cli
    does for a run of that variant. Raises ValueError for a beam that is not
    physical (a length not above 0, ...)."""
    out = _core.Model()
    for name in NAMES:
        if name in OPTIONS:
            words, flag = OPTIONS[name]
            setattr(out, flag, values[name] == words[1])
        elif name in _parts.LISTS:
            setattr(out, name, _parts.to_core(name, values[name]))
        elif name == "loads":
            out.loads = [load._core() for load in values[name]]
        else:
            setattr(out, name, values[name])
    return out, [tuple(c) for c in _core.correct_intake(out, variant)]
