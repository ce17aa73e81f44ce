"""The exact response of a damped oscillator to a piecewise-linear ground
acceleration, apart from the module: the state is carried over each step by
the matrix exponential of the system with the ground acceleration and its
slope as two more states, on a grid fine enough that the peaks between its
points are off by less than 0.02 %."""
import numpy as np


def expm(M):
    """exp(M) by scaling and squaring a Taylor series: to rounding for a 4x4."""
    norma = np.linalg.norm(M, 1)
    veces = max(0, int(np.ceil(np.log2(norma))) + 1) if norma > 0.5 else 0
    A = M / 2.0 ** veces
    E = np.eye(M.shape[0])
    termino = np.eye(M.shape[0])
    for k in range(1, 30):
        termino = termino @ A / k
        E = E + termino
    for _ in range(veces):
        E = E @ E
    return E


def exacto(ag_cm, dt, periodos, xi=0.05, sub=40):
    """Peaks of u (m), v (m/s), the total acceleration (g) and Psa (g) for
    each period, the record (cm/s2) followed by a ramp to 0 over one more
    interval, from rest, as the engine takes it."""
    ag = np.append(np.asarray(ag_cm, float) / 100.0, 0.0)
    h = dt / sub
    fino = np.empty((len(ag) - 1) * sub + 1)
    for j in range(sub):
        fino[j:-1:sub] = ag[:-1] + (ag[1:] - ag[:-1]) * (j / sub)
    fino[-1] = ag[-1]
    paso, carga, pendiente, w = [], [], [], 2 * np.pi / np.asarray(periodos, float)
    for wk in w:
        M = np.zeros((4, 4))
        M[0, 1] = 1.0
        M[1, 0], M[1, 1], M[1, 2] = -wk * wk, -2 * xi * wk, -1.0
        M[2, 3] = 1.0
        E = expm(M * h)
        paso.append(E[:2, :2])
        carga.append(E[:2, 2])
        pendiente.append(E[:2, 3])
    paso, carga, pendiente = np.array(paso), np.array(carga), np.array(pendiente)
    x = np.zeros((len(w), 2))
    su, sv, sa = np.zeros(len(w)), np.zeros(len(w)), np.zeros(len(w))
    for k in range(len(fino) - 1):
        a0 = fino[k]
        x = np.einsum("pij,pj->pi", paso, x) + carga * a0 + pendiente * ((fino[k + 1] - a0) / h)
        u, v = x[:, 0], x[:, 1]
        np.maximum(su, np.abs(u), out=su)
        np.maximum(sv, np.abs(v), out=sv)
        np.maximum(sa, np.abs(2 * xi * w * v + w * w * u), out=sa)
    return su, sv, sa / 9.80665, w * w * su / 9.80665
