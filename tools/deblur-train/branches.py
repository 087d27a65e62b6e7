#!/usr/bin/env python3
"""The networks inside a choice (weights LDWS, choose.py), taken out and put
back, so that a committed file's branches can be trained on without the
files it was written from. See README.md, "Light grain narrowed, and the branches
taken out of the committed file".

    branches.py split CHOICE DIR           DIR/grainy.weights and DIR/clean.weights (a
                                           nested choice as it is: split it again)
    branches.py replace CHOICE --grainy NEW OUT
                                           CHOICE with its grainy branch NEW, the gate as it is
    branches.py body BANKED OUT            a banked network's body alone, for train.py
                                           --init-weights; splice.py BANKED OUT puts it back
                                           under the bank to the byte
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import choose  # noqa: E402
import train  # noqa: E402


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        raise SystemExit(f"branches.py: {e}") from None


def main(argv):
    if len(argv) == 3 and argv[0] == "split":
        _, grainy, clean = choose.parts_of(read(argv[1]))
        os.makedirs(argv[2], exist_ok=True)
        for name, data in (("grainy", grainy), ("clean", clean)):
            with open(os.path.join(argv[2], name + ".weights"), "wb") as f:
                f.write(data)
    elif len(argv) == 5 and argv[0] == "replace" and argv[2] == "--grainy":
        head, _, clean = choose.parts_of(read(argv[1]))
        grainy = read(argv[3])
        if choose.is_choice(grainy):
            raise SystemExit("branches.py: the grainy network must not be a choice itself")
        with open(argv[4], "wb") as f:
            f.write(choose.choice_of(head, grainy, clean))
    elif len(argv) == 3 and argv[0] == "body":
        net = train.read_weights(argv[1])
        if not net.bank_bins:
            raise SystemExit(f"branches.py: {argv[1]} has no bank")
        net.bank_bins = 0  # save_weights then writes the body's header and convolutions only
        train.save_weights(net, argv[2])
    else:
        raise SystemExit(__doc__.strip())


if __name__ == "__main__":
    main(sys.argv[1:])
