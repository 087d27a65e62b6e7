#!/usr/bin/env python3
"""The networks inside a choice (weights LDWS, LDWT or LDWU, choose.py), taken out and put
back, so that a committed file's branches can be trained on without the
files it was written from. See README.md, "Light grain narrowed, and the branches
taken out of the committed file".

    branches.py split CHOICE DIR           DIR/grainy.weights and DIR/clean.weights (a
                                           nested choice as it is: split it again)
    branches.py replace CHOICE --grainy|--clean NEW OUT
                                           CHOICE with that branch NEW, the gate as it is (the
                                           clean one may be a choice holding none)
    branches.py gate CHOICE BASE OUT       the choice's gate (its shift included, its band not:
                                           choose.py --band puts that back) as a cleaning
                                           stage that does nothing, before BASE (any network):
                                           for choose.py --gate and costgate.py fit --with; a
                                           gate over another spectrum as a gate alone (LDWG)
    branches.py views NET COUNT OUT        NET answering as the mean of its answers on COUNT
                                           views of the tile (1, 2 or 4: prestage.Views,
                                           LDWV); a choice's branch, for replace
    branches.py body BANKED OUT            a banked network's body alone, for train.py
                                           --init-weights; splice.py BANKED OUT puts it back
                                           under the bank to the byte
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import choose  # noqa: E402
import prestage  # noqa: E402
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
    elif len(argv) == 5 and argv[0] == "replace" and argv[2] in ("--grainy", "--clean"):
        head, grainy, clean = choose.parts_of(read(argv[1]))
        new = read(argv[3])
        if argv[2] == "--grainy":
            if choose.is_choice(new):
                raise SystemExit("branches.py: the grainy network must not be a choice itself")
            grainy = new
        else:
            if choose.is_choice(new) and choose.is_choice(choose.other_of(new)):
                raise SystemExit("branches.py: the clean network may be a choice, but not one that holds a choice")
            clean = new
        with open(argv[4], "wb") as f:
            f.write(choose.choice_of(head, grainy, clean))
    elif len(argv) == 4 and argv[0] == "gate":
        head = choose.parts_of(read(argv[1]))[0]
        block, floor, hidden, at, _ = choose.head_of(head)  # a band is the choice's, not its gate's
        arrays = prestage.layer_arrays(head[at:], hidden, choose.statistics(block, floor))
        try:
            if (block, floor) == choose.SPECTRUM:
                prestage.save(prestage.gate_stage(argv[2], arrays), argv[3])
            else:  # a gate alone: BASE is not read
                prestage.save_gate(prestage.gate_alone(block, bool(floor), arrays), argv[3])
        except OSError as e:
            raise SystemExit(f"branches.py: {e}") from None
    elif len(argv) == 4 and argv[0] == "views" and argv[2] in ("1", "2", "4"):
        try:
            data = prestage.views_file(read(argv[1]), int(argv[2]))
        except ValueError as e:
            raise SystemExit(f"branches.py: {e}") from None
        with open(argv[3], "wb") as f:
            f.write(data)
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
