#!/usr/bin/env python3
"""A banked network's bank and estimator over another body's convolutions:
a cheap stand-in for refitting the bank when a body of the same shape was
trained on from the banked network's own body (the bank's corrections were
fitted on what that body left, so they stay close). Spliced over the very
body the bank was fitted on, it gives the banked file back to the byte. See
README.md, "A grainy body for light grain".

    splice.py BANKED.weights BODY.weights OUT.weights
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import train  # noqa: E402


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__.strip())
    banked, body = train.load_weights(argv[0]), train.load_weights(argv[1])
    ours, theirs = list(banked.convs()), list(body.convs())
    if len(ours) != len(theirs) or any(a.weight.shape != b.weight.shape for a, b in zip(ours, theirs)):
        raise SystemExit(f"splice.py: {argv[1]} is not a body of {argv[0]}'s shape")
    for a, b in zip(ours, theirs):
        a.weight.data.copy_(b.weight.data)
        a.bias.data.copy_(b.bias.data)
    train.save_weights(banked, argv[2])


if __name__ == "__main__":
    main(sys.argv[1:])
