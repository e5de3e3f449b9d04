"""The support-stiffness study of support_stiffness_study.py on a Dask
cluster. Against the local study two lines change: the client, and passing
it to kvir.study. Every worker must be able to import kvir.

    PYTHONPATH=build/python /usr/bin/python3 examples/support_stiffness_cluster.py [tcp://scheduler:8786]

Without an address it starts a cluster of two worker processes on this
machine and checks that it gives the local table. Everything that cluster
opens (scheduler, workers, nannies, dashboard) listens on 127.0.0.1 only.
"""

import sys

import numpy as np
from distributed import Client, LocalCluster

import kvir
from support_stiffness_study import plot


def local_cluster():
    """Two single-threaded worker processes on this machine, reachable from
    it alone. The scheduler's and the workers' web servers are bound
    explicitly: distributed 2022.12 starts them on every interface even
    when asked for no dashboard."""
    return LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                        dashboard_address="127.0.0.1:0", worker_dashboard_address="127.0.0.1:0")


def main():
    sets = kvir.grid(c1=np.geomspace(1e4, 1e10, 61))
    if len(sys.argv) > 1:
        client = Client(sys.argv[1])  # e.g. Client("tcp://scheduler:8786")
        table = kvir.study(sets, client=client)
    else:
        with local_cluster() as cluster, Client(cluster) as client:
            table = kvir.study(sets, client=client)
        assert table.equals(kvir.study(sets)), "the cluster's table differs from the local one"
        print("the two-worker cluster gives the local table")
    print(table.to_string(max_rows=8))
    plot(table, "support_stiffness_cluster.png")
    print("saved support_stiffness_cluster.png")


if __name__ == "__main__":  # the cluster's worker processes import this file again
    main()
